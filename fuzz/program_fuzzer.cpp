// Fuzzes the whole program through the headless front on arbitrary key streams (see
// program_harness.hpp for how bytes become keys). The first byte picks the edition and whether a
// mouse is present. After every key: the cursor on the screen, the two sheet texts equally long, no
// window open while the main loop waits; no file written outside the run's directory, and no
// temporary save file left in it. Run by fuzz/run.sh, confined; run by hand with capabilities
// (as root, not confined) it refuses to start. The corpus replay (fuzz.replay_program_fuzzer)
// feeds it fixed inputs without that check, the jail of the file services alone keeping them in
// their directory.
#include <cstddef>
#include <cstdint>

#include "program_harness.hpp"

// Called by libFuzzer alone, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  weza::fuzz::refuse_capabilities("program_fuzzer");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace weza;
  if (size < 1 || size > 4000) return -1;
  static const fuzz::WorkDir dir;  // one directory for the whole fuzzing process
  dir.empty();
  {
    fuzz::ProgramRun run(dir.path(), (data[0] & 1) != 0,
                         (data[0] & 2) ? editor::kWez : editor::kWeza);
    run.push(fuzz::steps_of(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)));
    run.run();
  }
  // Only the save's own temporary pattern counts: a sheet may well be saved as ".wezafoo".
  for (const auto& name : dir.names())
    if (platform::is_save_temporary_name(name)) fuzz::finding("temporary save file left: " + name);
  return 0;
}
