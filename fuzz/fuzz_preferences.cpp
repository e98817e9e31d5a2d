// The preference file: any bytes load without harm, and what loads saves to a text that loads back to
// itself byte for byte (load, save, load, save gives the same text twice).
#include "engine/io/Preferences.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    eng::Preferences first{std::filesystem::path()};
    first.LoadText(fuzz::Text(data, size), "prefs.json");
    const std::string saved = first.Text();

    eng::Preferences second{std::filesystem::path()};
    const auto outcome = second.LoadText(saved, "saved prefs.json");
    fuzz::Require(outcome == eng::Preferences::LoadOutcome::Loaded, "a saved store loads without bad entries");
    fuzz::Require(second.Text() == saved, "load-save-load gives the same bytes");
    return 0;
}
