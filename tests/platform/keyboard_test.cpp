// The keyboard queue's two readers of a paste: the sheet reads every entry as queued; every other
// reader takes a paste as the text of one field, so its first line end ends it (the rest is
// dropped, also the part that comes later) and its control keys are no keys.
#include "platform/keyboard.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace weza::test {
namespace {

using platform::KeyOrigin;
using platform::PasteEnd;

// One entry to queue: a typed key ("t:"), a pasted key ("p:") or a paste's end ("end", "cut").
void queue(platform::Keyboard& k, const std::vector<std::string>& entries) {
  for (const auto& e : entries) {
    if (e == "end") {
      k.end_paste();
    } else if (e == "cut") {
      k.end_paste(PasteEnd::Cut);
    } else if (e.starts_with("p:")) {
      k.push_pasted(e.substr(2));
    } else {
      k.push(e.substr(2));
    }
  }
}

// Everything the field reader returns, in order, until nothing is queued.
std::vector<std::string> field_keys(platform::Keyboard& k) {
  std::vector<std::string> out;
  while (k.available())
    if (std::string key = k.poll(); !key.empty()) out.push_back(key);
  return out;
}

struct FieldCase {
  const char* name;
  std::vector<std::string> queued;
  std::vector<std::string> read;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.name;
}

class FieldReader : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldReader, TakesAPasteAsOneFieldsText) {
  platform::Keyboard k;
  queue(k, GetParam().queued);
  EXPECT_EQ(field_keys(k), GetParam().read);
  EXPECT_FALSE(k.available());
}

const std::string kF1 = platform::extended_key(59);

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldReader,
    ::testing::Values(
        FieldCase{
            "TypedKeysAsEver", {"t:a", "t:\r", "t:" + kF1, "t:\x1b"}, {"a", "\r", kF1, "\x1b"}},
        FieldCase{"PastedCharactersAreKeys",
                  {"p:a", "p:,", "p:\x84", "end", "t:b"},
                  {"a", ",", "\x84", "b"}},
        FieldCase{"TheFirstLineEndEndsThePaste",
                  {"p:a", "p:\r", "p:b", "p:\r", "p:c", "end", "t:\r"},
                  {"a", "\r"}},
        FieldCase{"ALineFeedToo", {"p:a", "p:\n", "p:b", "end"}, {"a"}},
        FieldCase{"TheNextPasteIsTakenAgain", {"p:\r", "p:b", "end", "p:c", "end"}, {"c"}},
        FieldCase{
            "ControlKeysAreNoKeys", {"p:\t", "p:\x1b", "p:\x08", "p:" + kF1, "p:x", "end"}, {"x"}},
        FieldCase{"ACutPasteAsAWholeOne", {"p:a", "cut", "t:b"}, {"a", "b"}}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST(FieldReader, DropsTheRestOfAPasteThatComesAfterItsLineEnd) {
  platform::Keyboard k;
  queue(k, {"p:a", "p:\r", "p:b"});
  EXPECT_EQ(field_keys(k), (std::vector<std::string>{"a"}));
  // The front delivers the rest of the paste later: still dropped, for every reader.
  queue(k, {"p:c", "p:\r", "p:d"});
  EXPECT_FALSE(k.available());
  EXPECT_FALSE(k.poll_entry().has_value());
  queue(k, {"end", "t:e", "p:f", "end"});
  EXPECT_EQ(k.poll(), "e");
  const std::optional<platform::KeyEntry> next = k.poll_entry();
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->key, "f");  // the paste after it is a paste again
  EXPECT_EQ(next->origin, KeyOrigin::Pasted);
}

TEST(SheetReader, ReadsEveryEntryAsQueued) {
  platform::Keyboard k;
  queue(k, {"t:a", "p:\r", "p:\t", "p:,", "end", "p:x", "cut"});
  EXPECT_TRUE(k.available());
  const struct {
    std::string key;
    KeyOrigin origin;
    std::optional<PasteEnd> end;
  } want[] = {{"a", KeyOrigin::Typed, std::nullopt},       {"\r", KeyOrigin::Pasted, std::nullopt},
              {"\t", KeyOrigin::Pasted, std::nullopt},     {",", KeyOrigin::Pasted, std::nullopt},
              {"", KeyOrigin::Pasted, PasteEnd::Complete}, {"x", KeyOrigin::Pasted, std::nullopt},
              {"", KeyOrigin::Pasted, PasteEnd::Cut}};
  for (const auto& w : want) {
    EXPECT_EQ(k.paste_queued(), w.origin == KeyOrigin::Pasted) << w.key;
    const std::optional<platform::KeyEntry> e = k.poll_entry();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->key, w.key);
    EXPECT_EQ(e->origin, w.origin) << w.key;
    EXPECT_EQ(e->paste_end, w.end) << w.key;
  }
  EXPECT_FALSE(k.available());
  EXPECT_FALSE(k.poll_entry().has_value());
  EXPECT_EQ(k.poll(), "");
}

// A box closed by a paste's first character (or the welcome screen) took the paste: the sheet
// never reads the rest of it, neither what is queued nor what comes later.
TEST(SheetReader, NeverTakesThePasteThatAFieldReaderBegan) {
  platform::Keyboard k;
  queue(k, {"p:a", "p:b", "p:\r"});
  EXPECT_EQ(k.poll(), "a");
  EXPECT_FALSE(k.poll_entry().has_value());
  queue(k, {"p:c", "end", "t:d", "p:e", "end"});
  std::optional<platform::KeyEntry> next = k.poll_entry();
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->key, "d");
  next = k.poll_entry();  // the next paste is the sheet's again
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->key, "e");
  EXPECT_EQ(next->origin, KeyOrigin::Pasted);
}

// A paste the field reader read to its end leaves the sheet's next paste alone.
TEST(SheetReader, TakesThePasteAfterOneAFieldReaderFinished) {
  platform::Keyboard k;
  queue(k, {"p:a", "end", "p:b", "end"});
  EXPECT_EQ(k.poll(), "a");
  const std::optional<platform::KeyEntry> next = k.poll_entry();
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->key, "b");
  EXPECT_EQ(next->origin, KeyOrigin::Pasted);
}

struct QueuedKey {
  const char* name;
  int pushed;  // scan code as the front queues it
  int read;    // scan code both readers get
};

void PrintTo(const QueuedKey& c, std::ostream* os) {
  *os << c.name;
}

class ShiftFunctionKeys : public ::testing::TestWithParam<QueuedKey> {};

// Both readers (the sheet's and that of the menus, dialogs and help) get the same key, so
// Shift+F-keys are the ALT+F keys everywhere; what else a front queues stays as it is.
TEST_P(ShiftFunctionKeys, ReachBothReadersAsTheirAltKeys) {
  const QueuedKey& c = GetParam();
  platform::Keyboard k;
  k.push(platform::extended_key(c.pushed));
  k.push(platform::extended_key(c.pushed));
  EXPECT_EQ(k.poll(), platform::extended_key(c.read));
  const std::optional<platform::KeyEntry> e = k.poll_entry();
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->key, platform::extended_key(c.read));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ShiftFunctionKeys,
    ::testing::Values(QueuedKey{"ShiftF1", 84, 104}, QueuedKey{"ShiftF2", 85, 105},
                      QueuedKey{"ShiftF4", 87, 107}, QueuedKey{"ShiftF7", 90, 110},
                      QueuedKey{"ShiftF10", 93, 113},
                      // Next to the block: F10, Ctrl+F1, Shift+F11 and the ALT+F keys themselves.
                      QueuedKey{"F10", 68, 68}, QueuedKey{"CtrlF1", 94, 94},
                      QueuedKey{"ShiftF11", 135, 135}, QueuedKey{"AltF1", 104, 104},
                      QueuedKey{"AltF10", 113, 113}, QueuedKey{"Alt1", 120, 120}),
    [](const ::testing::TestParamInfo<QueuedKey>& i) { return std::string(i.param.name); });

TEST(ShiftFunctionKeys, CharactersThatLookLikeScanCodesStayCharacters) {
  // 'T' is 84, Shift+F1's code, as a character; a pasted key is never a function key.
  platform::Keyboard k;
  k.push("T");
  k.push(std::string(1, static_cast<char>(93)));
  k.push_pasted("T");
  k.end_paste();
  EXPECT_EQ(k.poll(), "T");
  EXPECT_EQ(k.poll(), "]");
  const std::optional<platform::KeyEntry> e = k.poll_entry();
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->key, "T");
}

}  // namespace
}  // namespace weza::test
