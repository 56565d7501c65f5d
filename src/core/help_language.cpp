// Picks the language of the command-line texts from the locale variables.
#include "core/help_language.hpp"

#include <cstdlib>

namespace weza {

// Lets the first value that is not empty decide alone, so LC_ALL=C with LANG=de_DE gives English.
HelpLanguage help_language(std::string_view lc_all, std::string_view lc_messages,
                           std::string_view lang) {
  for (std::string_view v : {lc_all, lc_messages, lang}) {
    if (v.empty()) continue;
    return v.starts_with("de") ? HelpLanguage::German : HelpLanguage::English;
  }
  return HelpLanguage::English;
}

HelpLanguage help_language_from_environment() {
  const auto get = [](const char* name) {
    const char* v = std::getenv(name);
    // An unset variable gives null, from which no string_view may be built; the empty view is
    // passed over like an empty variable.
    return v ? std::string_view(v) : std::string_view();
  };
  return help_language(get("LC_ALL"), get("LC_MESSAGES"), get("LANG"));
}

}  // namespace weza
