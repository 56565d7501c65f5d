// The German messages of the program's error box, one per error number.
#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "engine/calculator.hpp"

namespace weza::engine {

using namespace weza::literals;

// Turns an error number into the German text for the error box by a single switch that keeps no
// state, so the same number gives the same text at each call. Numbers may share a case where one
// message serves both, and a number without a case still gets a text from the default branch, so
// the result is never empty.
Text error_message(int number) {
  switch (number) {
    case err::kFileNotFound:
      return "Datei konnte nicht gefunden werden";
    case err::kDeviceIo:
    case err::kDeviceFault:
      // Literals with an umlaut carry _cp437 because the texts are code page 437, where such a
      // letter is one byte; pure ASCII literals read the same in both encodings and go without it.
      return "Gerätezugriff nicht möglich. Ist Ihr Drucker an ?"_cp437;
    case err::kDiskFull:
      return "Diskette/Festplatte voll ";
    case err::kBadFileName:
      return "Unzulässiger Dateiname"_cp437;
    case err::kDeviceUnavailable:
      return "Fehler 68";
    case err::kPathNotFound:
      return "Pfad nicht gefunden";
    case err::kDiskNotReady:
      return "Diskette/Festplatte nicht bereit";
    case err::kPermissionDenied:
      return "Zugriff nicht gestattet";
    case err::kOutOfPaper:
      return "Papier zu Ende";
    // For «5/0=» evaluate_common gets an infinite result and gives up, then product_pass finds the
    // divisor 0 and raises this number.
    case err::kDivisionByZero:
      return "Division durch Null";
    // write_number_text raises kOverflow for an infinity or a NaN.
    case err::kOverflow:
    case err::kIllegalFunctionCall:
      return "Überlauf (illegaler Funktionsaufruf)"_cp437;
    case err::kOutOfTextSpace:
    case err::kOutOfMemory:
      return "Ihr Speicher ist voll !!!";
    case err::kTextTooLong:
      return "Zeichenkette über 64Kbyte Grenze getreten !!!"_cp437;
    case err::kRootOfNothing:
      return "Wurzel aus negativer Zahl oder 0 unzulässig"_cp437;
    case err::kNotASheetFile:
      return "Die Datei ist keine Blattdatei";
    case err::kWouldReplaceNonSheet:
      return "Keine Blattdatei: wird nicht überschrieben"_cp437;
    case err::kSheetLine2Missing:
      return "Blattdatei beschädigt: Zeile 2 fehlt"_cp437;
    case err::kSheetLine3Missing:
      return "Blattdatei beschädigt: Zeile 3 fehlt"_cp437;
    case err::kSheetEndMissing:
      return "Blattdatei beschädigt: Dateiende fehlt"_cp437;
    case err::kSheetTextsUnequal:
      return "Blattdatei beschädigt: Texte verschieden lang"_cp437;
    case err::kSheetCounterWrong:
      return "Blattdatei beschädigt: Zähler in Zeile 3 falsch"_cp437;
    case err::kSheetNulBytes:
      return "Blattdatei beschädigt: Nullbytes in der Datei"_cp437;
    case err::kSheetCommaInText:
      return "Blattdatei beschädigt: Komma in einem Text"_cp437;
    case err::kSheetLine2Wrong:
      return "Blattdatei beschädigt: Zeile 2 beginnt nicht mit A"_cp437;
    case err::kFileBusy:
      return "Datei wird gerade von einem anderen Programm benutzt";
    case err::kNoBackupPlace:
      return "Kein Platz für eine Sicherungskopie: nicht gespeichert"_cp437;
    case err::kLinkTargetUnwritable:
      return "Ziel der Verknüpfung kann nicht geschrieben werden"_cp437;
    // The sign position is a blank unless the number is negative: 7 gives "Es ist Fehlernummer 7
    // aufgetreten", -7 gives "Es ist Fehlernummer-7 aufgetreten".
    default:
      // The number with its sign position, as every number text has it.
      return "Es ist Fehlernummer" + (number < 0 ? std::string() : std::string(" ")) +
             std::to_string(number) + " aufgetreten";
  }
}

}  // namespace weza::engine
