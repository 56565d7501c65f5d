// The language of the command-line texts (--help, usage errors): German where the locale asks
// for it, English otherwise. The program's screens are German whatever the locale says.
#pragma once

#include <string_view>

namespace weza {

enum class HelpLanguage { English, German };

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides, as the C library
// picks the message locale: German when it starts with "de".
HelpLanguage help_language(std::string_view lc_all, std::string_view lc_messages,
                           std::string_view lang);
HelpLanguage help_language_from_environment();

}  // namespace weza
