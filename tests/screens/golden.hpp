// Golden screens: a whole 80x25 page compared with files in tests/golden/. <name>.txt holds the
// 25 rows as UTF-8 text, <name>.attr.txt the attributes of each row as runs ("1F*80") and the
// hardware cursor. Layout faults that the row-by-row tests miss (a box one column off, a shadow
// in the wrong colour) show up as a difference there.
//
// WEZA_UPDATE_GOLDEN=1 writes the files from the screens instead of comparing them; look at the
// new files (git diff) before committing them. CI never sets it.
#pragma once

#include <string>
#include <vector>

#include "platform/video.hpp"

namespace weza::test {

// The page as golden file texts.
std::string golden_text(const platform::VideoPage& page);
std::string golden_attributes(const platform::VideoPage& page);

// One row of attributes as runs, "3F*74 0F*6"; and back to 80 attribute bytes (empty when the
// text is not a valid run list of 80 cells).
std::string attribute_runs(const platform::VideoPage& page, int row);
std::vector<int> expand_runs(const std::string& runs);

// Compares the page with the golden files of that name (a GoogleTest failure per differing row),
// or writes them when WEZA_UPDATE_GOLDEN=1.
void expect_golden(const platform::VideoPage& page, const std::string& name);

// Overwrites n cells of a row from col with text (code page 437) in their own attributes: for
// the few cells that differ from run to run, such as a temporary directory's name.
void mask_cells(platform::VideoPage& page, ScreenPos from, const std::string& text);

}  // namespace weza::test
