/*
 * Exercises the Preferences store against real files in a temporary folder. A typical test fills
 * one store through the typed setters, calls Save, then constructs a second Preferences on the
 * same path; its constructor loads the file, so the checked values have passed through the disk
 * and not just memory. LastLoad tells how that load went: Loaded, Missing, Repaired or Corrupt.
 * Damaged input is written before the store exists, and the rejected part is then looked for under
 * prefs.json.corrupt or a numbered sibling.
 */
#include "engine/io/Preferences.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "support/TempFolder.h"
#include "support/NamedCase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <chrono>
#include <cmath>
#include <limits>

namespace eng {
namespace {
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Bit patterns tell -0.f from 0.f, which == treats as equal, and they allow no rounding at all.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST(Preferences, RoundTripsEveryTypeUnderAwkwardKeys) {
    using Limits = std::numeric_limits<float>;
    // The last key states its length of 7 because a plain literal would end at the NUL and leave
    // just "nul". Keys must differ across the three tables, as they share one store and a second
    // set would replace the first.
    const std::pair<std::string, int32_t> ints[] = {
        {"Coin", 500}, {"Unlocked Level 3", 1}, {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()}, {"", -1}, {std::string("nul\0key", 7), 7}};
    // These values catch output with too few digits (0.1f, 1/3, 1 + epsilon), a lost sign on zero,
    // and trouble at the ends of the float range.
    const std::pair<std::string, float> floats[] = {
        {"say \"hi\"", 0.1f}, {"back\\slash", 1.f / 3.f}, {"tab\tnew\nline", -0.f}, {"tiny", Limits::denorm_min()},
        {"big", Limits::max()}, {"lowest", Limits::lowest()}, {"eps", 1.f + Limits::epsilon()},
        {"one as float", 1.f}};
    // Quotes, backslashes and control characters need escaping in JSON, and braces or commas
    // inside a string must not be taken for structure. The control string states its length, 5, so
    // that its NUL does not cut it to "a".
    const std::pair<std::string, std::string> strings[] = {
        {"naïve ключ 🎡", "Grüße, 世界 🎡"}, {"quote\"d", "\"}{,:\\n"}, {"empty", ""},
        {"control", std::string("a\0b\x01\x1f", 5)}, {"long", std::string(5000, 'z')}};

    TempFolder temp;
    {
        Preferences prefs(temp / "prefs.json");
        for (const auto& [key, value] : ints) prefs.SetInt(key, value);
        for (const auto& [key, value] : floats) prefs.SetFloat(key, value);
        for (const auto& [key, value] : strings) prefs.SetString(key, value);
        ASSERT_TRUE(prefs.Save());
    }
    LogCapture log;
    Preferences back(temp / "prefs.json");
    ASSERT_EQ(back.LastLoad(), Preferences::LoadOutcome::Loaded);
    // The fallbacks 12345 and 2.5f occur in none of the tables, so a lost key cannot pass as a
    // match. Getting the fallback from the other getter proves that the type was kept.
    for (const auto& [key, value] : ints) {
        EXPECT_EQ(back.GetInt(key, 12345), value) << key;
        EXPECT_EQ(back.GetFloat(key, 2.5f), 2.5f) << key << " stays an int";
    }
    for (const auto& [key, value] : floats) {
        EXPECT_EQ(Bits(back.GetFloat(key, 2.5f)), Bits(value)) << key;
        EXPECT_EQ(back.GetInt(key, 12345), 12345) << key << " stays a float";
    }
    for (const auto& [key, value] : strings) EXPECT_EQ(back.GetString(key, "?"), value) << key;
    EXPECT_FALSE(log.HasErrors());
}

// A float that is not a number would reach a slider as "nan": the store never holds one.
TEST(Preferences, RefusesFloatsThatAreNotFinite) {
    using Limits = std::numeric_limits<float>;
    TempFolder temp;
    Preferences prefs(temp / "prefs.json");
    prefs.SetFloat("CAM_SENS_X", 0.3f);
    // Each bad value is tried on a key that exists and on one that does not; one message per
    // refused call makes two for each fresh capture.
    for (float bad : {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity()}) {
        LogCapture log;
        prefs.SetFloat("CAM_SENS_X", bad);
        prefs.SetFloat("fresh", bad);
        EXPECT_EQ(log.Count("not a finite number"), 2);
        EXPECT_EQ(prefs.GetFloat("CAM_SENS_X", 0.01f), 0.3f) << "the old value stays";
        EXPECT_FALSE(prefs.HasKey("fresh"));
    }
}

TEST(Preferences, FileIsSortedOneTaggedKeyPerLine) {
    TempFolder temp;
    Preferences prefs(temp / "prefs.json");
    prefs.SetString("b name", "Bo");
    prefs.SetFloat("a volume", 0.5f);
    prefs.SetInt("Coin", 500);
    prefs.SetFloat("whole", 2.f);
    ASSERT_TRUE(prefs.Save());
    // Keys are written by character code and not in the order they were set, so the capital C of
    // Coin comes before the small a. The whole number 2.f is written as 2.0, which keeps it a
    // floating number in JSON.
    EXPECT_EQ(ReadBytes(temp / "prefs.json"),
              "{\n"
              "    \"Coin\": {\"int\":500},\n"
              "    \"a volume\": {\"float\":0.5},\n"
              "    \"b name\": {\"string\":\"Bo\"},\n"
              "    \"whole\": {\"float\":2.0}\n"
              "}\n");
}

TEST(Preferences, SettingAnotherTypeReplacesAndWrongTypeReadsSilentlyAsDefault) {
    TempFolder temp;
    Preferences prefs(temp / "prefs.json");
    LogCapture log;
    prefs.SetInt("k", 5);
    prefs.SetString("k", "five");
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetFloat("k", -1.f), -1.f);
    EXPECT_EQ(prefs.GetString("k"), "five");
    prefs.SetFloat("k", 5.f);
    EXPECT_EQ(prefs.GetString("k", "none"), "none");
    EXPECT_EQ(prefs.GetInt("absent", 9), 9);
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(log.Lines().empty()) << "probing keys must not log";

    Preferences back(temp / "prefs.json");
    EXPECT_EQ(back.GetFloat("k"), 5.f);
    EXPECT_EQ(back.GetInt("k", -1), -1);
}

TEST(Preferences, DeletesReachTheFileOnSave) {
    TempFolder temp;
    const auto file = temp / "prefs.json";
    Preferences prefs(file);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetString("c", "3");
    ASSERT_TRUE(prefs.Save());

    prefs.DeleteKey("b");
    // A temporary store reads the file as it is now, so it still sees "b" although prefs has
    // dropped it in memory.
    EXPECT_TRUE(Preferences(file).HasKey("b")) << "still on disk until Save";
    ASSERT_TRUE(prefs.Save());
    {
        Preferences back(file);
        EXPECT_TRUE(back.HasKey("a"));
        EXPECT_FALSE(back.HasKey("b"));
        EXPECT_EQ(back.GetString("c"), "3");
    }
    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Save());
    Preferences back(file);
    EXPECT_EQ(back.LastLoad(), Preferences::LoadOutcome::Loaded);
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(back.HasKey(key)) << key;
}

TEST(Preferences, DirtyUntilASaveSucceeds) {
    TempFolder temp;
    Preferences prefs(temp / "prefs.json");
    EXPECT_FALSE(prefs.Dirty());
    prefs.SetFloat("f", 0.f);
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.Dirty());
    // Setting the stored value again and deleting an absent key change nothing, so neither may
    // mark the store dirty.
    prefs.SetFloat("f", 0.f);
    prefs.DeleteKey("absent");
    EXPECT_FALSE(prefs.Dirty()) << "no change";
    prefs.SetFloat("f", -0.f);
    EXPECT_TRUE(prefs.Dirty()) << "-0 is another value";

    // The folder "missing" is never created, so this save has nowhere to write. The change stays
    // dirty, which lets a later call try again.
    Preferences homeless(temp / "missing" / "prefs.json");
    homeless.SetInt("a", 1);
    LogCapture log;
    EXPECT_FALSE(homeless.Save());
    EXPECT_FALSE(homeless.LastSaveOk());
    EXPECT_TRUE(homeless.Dirty());
    EXPECT_TRUE(log.HasErrors());
}

TEST(Preferences, MissingFileStartsEmptyWithoutWarning) {
    TempFolder temp;
    LogCapture log;
    Preferences prefs(temp / "prefs.json");
    EXPECT_EQ(prefs.LastLoad(), Preferences::LoadOutcome::Missing);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    EXPECT_TRUE(temp.Entries().empty()) << "loading writes nothing";
}

// The name comes from the base and is the first initialiser in the cases below. The stream
// operator gives GoogleTest a short text to print in place of contents that can exceed 200,000
// characters.
struct CorruptCase : testsupport::NamedCase {
    std::string contents;   // ignored when asFolder
    bool asFolder = false;  // a folder where the file should be: cannot be read
    friend std::ostream& operator<<(std::ostream& out, const CorruptCase& c) { return out << c.name; }
};

// Not a store at all: the whole file goes aside and the game starts from defaults.
class PreferencesCorrupt : public testing::TestWithParam<CorruptCase> {};

// The constructor finds the damage and moves the file to prefs.json.corrupt, which frees the name;
// the next Save then creates a new prefs.json beside it.
TEST_P(PreferencesCorrupt, KeptAsideAndGameStartsFromDefaults) {
    const auto& c = GetParam();
    TempFolder temp;
    const auto file = temp / "prefs.json";
    if (c.asFolder) std::filesystem::create_directories(file / "inside");
    else WriteBytes(file, c.contents);

    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.LastLoad(), Preferences::LoadOutcome::Corrupt);
    EXPECT_FALSE(prefs.HasKey("Good")) << "nothing from a bad file is kept";
    EXPECT_FALSE(prefs.HasKey("Coin"));
    EXPECT_TRUE(log.Contains("default")) << "the player is told";
    EXPECT_TRUE(log.Contains("prefs.json.corrupt"));
    EXPECT_FALSE(std::filesystem::exists(file));
    if (c.asFolder) EXPECT_TRUE(std::filesystem::is_directory(temp / "prefs.json.corrupt" / "inside"));
    else EXPECT_EQ(ReadBytes(temp / "prefs.json.corrupt"), c.contents);
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 400u) << "no message quotes the file";

    prefs.SetInt("Coin", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(file).GetInt("Coin"), 1);
    EXPECT_EQ(temp.Entries(), (std::vector<std::string>{"prefs.json", "prefs.json.corrupt"}));
}

// Truncated holds a complete Good entry, yet nothing is salvaged, because the text as a whole does
// not parse. NestedTooDeep is well-formed JSON with balanced brackets, so its depth alone makes it
// corrupt. LongStringNeverQuoted fails on a raw control character, which JSON forbids inside
// strings. BinaryGarbage states its length because it contains NUL bytes.
INSTANTIATE_TEST_SUITE_P(Cases, PreferencesCorrupt, testing::Values(
    CorruptCase{"Truncated", R"({"Good": {"int": 1}, "Coin": {"int": 5)"},
    CorruptCase{"Empty", ""},
    CorruptCase{"BinaryGarbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    CorruptCase{"RootIsArray", R"([{"Coin": {"int": 5}}])"},
    CorruptCase{"RootIsString", R"("Coin")"},
    CorruptCase{"NestedTooDeep", "{\"Good\": {\"int\": 1}, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
    CorruptCase{"LongStringNeverQuoted", "{\"Good\": {\"string\": \"" + std::string(100000, 'y') + "\x01\"}}"},
    CorruptCase{"Unreadable", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The entry is pasted unquoted after the key "Bad", so it must be valid JSON by itself; otherwise
// the whole file would be Corrupt and not Repaired.
struct BadEntryCase {
    const char* name;
    std::string entry;        // the value of key "Bad"
    const char* reason;       // a fragment of the log line
    friend std::ostream& operator<<(std::ostream& out, const BadEntryCase& c) { return out << c.name; }
};

// One bad entry costs only itself: every good entry loads, the bad one is logged and kept aside.
class PreferencesBadEntry : public testing::TestWithParam<BadEntryCase> {};

TEST_P(PreferencesBadEntry, KeepsEveryGoodEntryAndSetsOnlyTheBadOneAside) {
    const auto& c = GetParam();
    TempFolder temp;
    const auto file = temp / "prefs.json";
    // Bad comes first in the text, with the four good entries after it.
    WriteBytes(file, "{\"Bad\": " + c.entry + ",\n \"Coin\": {\"int\": 500}, \"Name\": {\"string\": \"Bo\"},"
                     " \"Unlocked_Racer\": {\"int\": 1}, \"Volume\": {\"float\": 0.8}}");
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.LastLoad(), Preferences::LoadOutcome::Repaired);
    EXPECT_EQ(prefs.GetInt("Coin"), 500);
    EXPECT_EQ(prefs.GetString("Name"), "Bo");
    EXPECT_EQ(prefs.GetInt("Unlocked_Racer"), 1);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.8f);
    EXPECT_FALSE(prefs.HasKey("Bad"));
    EXPECT_EQ(prefs.GetInt("Bad", 7), 7) << "reads as its default";
    EXPECT_EQ(prefs.GetFloat("Bad", 0.01f), 0.01f);
    EXPECT_TRUE(log.Contains("key 'Bad'")) << "the line names the key";
    EXPECT_TRUE(log.Contains(c.reason));
    EXPECT_FALSE(log.HasErrors());
    auto kept = nlohmann::json::parse(ReadBytes(temp / "prefs.json.corrupt"));
    EXPECT_EQ(kept, nlohmann::json::parse("{\"Bad\": " + c.entry + "}")) << "only the bad entry is set aside";

    // The save leaves the bad entry out, so the next load has nothing to repair and adds no second
    // kept file.
    ASSERT_TRUE(prefs.Save());
    Preferences back(file);
    EXPECT_EQ(back.LastLoad(), Preferences::LoadOutcome::Loaded);
    EXPECT_EQ(back.GetInt("Coin"), 500);
    EXPECT_EQ(temp.Entries(), (std::vector<std::string>{"prefs.json", "prefs.json.corrupt"}));
}

// 2147483648 is one more than the largest int32_t, and 1e39 fits a double but not a float, whose
// maximum is about 3.4e38. 10.0 is refused under the int tag although its value is whole, because
// it is written as a floating number. The reasons are matched against the log, so rewording a
// message means changing them here.
INSTANTIATE_TEST_SUITE_P(Cases, PreferencesBadEntry, testing::Values(
    BadEntryCase{"WholeNumberWrittenAsFloat", R"({"int": 10.0})", "not a whole number"},
    BadEntryCase{"UntaggedValue", "500", "not {\"int\""},
    BadEntryCase{"StringUnderIntTag", R"({"int": "500"})", "\"int\" holds a string"},
    BadEntryCase{"FractionUnderIntTag", R"({"int": 1.5})", "not a whole number"},
    BadEntryCase{"IntOutOfRange", R"({"int": 2147483648})", "outside the range of int"},
    BadEntryCase{"HugeInt", R"({"int": 99999999999})", "outside the range of int"},
    BadEntryCase{"FloatOutOfRange", R"({"float": 1e39})", "outside the range of float"},
    BadEntryCase{"NotANumber", R"({"float": "NaN"})", "not a finite number"},
    BadEntryCase{"Infinity", R"({"float": "-Infinity"})", "not a finite number"},
    BadEntryCase{"NumberUnderStringTag", R"({"string": 5})", "\"string\" holds a whole number"},
    BadEntryCase{"UnknownTag", R"({"bool": true})", "unknown type tag"},
    BadEntryCase{"TwoTags", R"({"int": 1, "float": 1.0})", "exactly one"}),
    [](const auto& info) { return std::string(info.param.name); });

// The kept part of a file is never replaced by a later one, and a store that cannot keep it refuses to
// write over the only copy.
TEST(Preferences, BadEntriesThatCannotBeKeptBlockTheSave) {
    TempFolder temp;
    const auto file = temp / "prefs.json";
    // Occupies the names a kept file could take: index 0 has no number, the others end in .1, .2
    // and so on up to kMaxKeptAside - 1. Number 7 is freed later, so the constant must stay above
    // 7.
    for (int i = 0; i < AtomicFile::kMaxKeptAside; ++i)
        WriteBytes(temp / (i == 0 ? std::string("prefs.json.corrupt") : "prefs.json.corrupt." + std::to_string(i)), "old");
    const std::string original = R"({"Bad": {"int": "x"}, "Coin": {"int": 5}})";
    WriteBytes(file, original);
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("Coin"), 5);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(ReadBytes(file), original);
    // One free name is enough: Save tries again to keep the bad entry, puts it there and writes
    // the store.
    std::filesystem::remove(temp / "prefs.json.corrupt.7");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(temp / "prefs.json.corrupt.7")), nlohmann::json::parse(R"({"Bad": {"int": "x"}})"));
    EXPECT_EQ(Preferences(file).LastLoad(), Preferences::LoadOutcome::Loaded);
}

TEST(Preferences, SecondCorruptionKeepsTheFirstKeptFile) {
    TempFolder temp;
    const auto file = temp / "prefs.json";
    // Each temporary store moves the bad file away as it loads, so the path is free for the next
    // write. The second kept file gets .1, since reusing the plain name would destroy the first.
    WriteBytes(file, "{ first");
    EXPECT_EQ(Preferences(file).LastLoad(), Preferences::LoadOutcome::Corrupt);
    WriteBytes(file, "[\"second\"]");
    EXPECT_EQ(Preferences(file).LastLoad(), Preferences::LoadOutcome::Corrupt);
    EXPECT_EQ(ReadBytes(temp / "prefs.json.corrupt"), "{ first");
    EXPECT_EQ(ReadBytes(temp / "prefs.json.corrupt.1"), "[\"second\"]");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// When the bad file cannot be moved, saving would destroy it; Save refuses until it can be moved.
TEST(Preferences, SaveNeverOverwritesABadFileThatCouldNotBeKeptAside) {
    TempFolder temp;
    const auto file = temp / "prefs.json";
    WriteBytes(temp / "prefs.json.corrupt", "old");
    // Number 42 is freed below, so kMaxKeptAside must be above 42 for that to open a name the
    // store will try.
    for (int i = 1; i < AtomicFile::kMaxKeptAside; ++i) WriteBytes(temp / ("prefs.json.corrupt." + std::to_string(i)), "old");
    WriteBytes(file, "{ broken");

    Preferences prefs(file);
    EXPECT_EQ(prefs.LastLoad(), Preferences::LoadOutcome::Corrupt);
    prefs.SetInt("Coin", 3);
    {
        LogCapture log;
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(log.HasErrors());
    }
    EXPECT_EQ(ReadBytes(file), "{ broken");
    EXPECT_TRUE(prefs.Dirty());

    std::filesystem::remove(temp / "prefs.json.corrupt.42");
    // This one call moves the broken file to the free name and writes Coin to prefs.json. The
    // other order would lose the broken file.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadBytes(temp / "prefs.json.corrupt.42"), "{ broken");
    EXPECT_EQ(Preferences(file).GetInt("Coin"), 3);
}

// The writer cannot encode text that is not UTF-8; one such value must not cost the player the save.
TEST(Preferences, RefusesTextThatIsNotUtf8AndStillSaves) {
    // Each entry breaks UTF-8 in its own way, such as a sequence cut short, an overlong form or a
    // stray byte after good text. Some have a close neighbour in accepted: \xED\xA0\x80 is the
    // first surrogate and \xED\x9F\xBF the last code point before it, while \xF4\x90\x80\x80 lies
    // just past U+10FFFF.
    const std::string refused[] = {"\xC3\x28", "\x80", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                   "\xF8\x88\x80\x80\x80", "ok\xFF"};
    const std::string accepted[] = {"\xE0\xA0\x80", "\xED\x9F\xBF", "\xEF\xBF\xBF", "\xF0\x90\x80\x80",
                                    "\xF4\x8F\xBF\xBF", "\x7F"};
    TempFolder temp;
    Preferences prefs(temp / "prefs.json");
    for (const auto& text : refused) {
        LogCapture log;
        prefs.SetString("value", text);
        prefs.SetInt(text, 1);
        EXPECT_EQ(log.Count("not UTF-8"), 2);
        EXPECT_FALSE(prefs.HasKey("value"));
        EXPECT_FALSE(prefs.HasKey(text));
    }
    for (const auto& text : accepted) prefs.SetString(text, text);
    ASSERT_TRUE(prefs.Save());
    Preferences back(temp / "prefs.json");
    for (const auto& text : accepted) EXPECT_EQ(back.GetString(text), text);
}

TEST(Preferences, HeldSavesReachTheFileOnceAtTheOutermostRelease) {
    TempFolder temp;
    const auto file = temp / "prefs.json";
    Preferences prefs(file);
    // Holds nest, and each needs its own release. While one is held, Save returns true without
    // writing, so true does not mean the data is on disk yet. The two saves below end in one file
    // with both keys, written when the last hold goes.
    prefs.HoldSaves();
    prefs.SetInt("Coin", 1);
    EXPECT_TRUE(prefs.Save());
    prefs.HoldSaves();
    prefs.SetInt("Owned", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(prefs.ReleaseSaves());
    EXPECT_FALSE(std::filesystem::exists(file)) << "an inner release saves nothing";
    EXPECT_TRUE(prefs.ReleaseSaves());
    Preferences back(file);
    EXPECT_EQ(back.GetInt("Coin"), 1);
    EXPECT_EQ(back.GetInt("Owned"), 1);

    // No Save is called under this hold, so its release must leave the file alone; the unchanged
    // write time shows that.
    const auto written = std::filesystem::last_write_time(file);
    prefs.HoldSaves();
    EXPECT_TRUE(prefs.ReleaseSaves()) << "nothing asked to save";
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    LogCapture log;
    EXPECT_FALSE(prefs.ReleaseSaves());
    EXPECT_TRUE(log.HasErrors()) << "a release without a hold is a mistake";
}

// A big store loads in linear time: looking each key up while loading made 300k keys take minutes. The
// time is checked in the optimised build; the sanitizer build (unoptimised) checks a smaller store's contents.
#ifdef NDEBUG
constexpr int kManyKeys = 300000;
constexpr double kManyKeysSeconds = 10.0;
#else
constexpr int kManyKeys = 20000;
// About thirty years, so the time check has no effect in this build.
constexpr double kManyKeysSeconds = 1e9;
#endif

TEST(Preferences, ThreeHundredThousandKeysLoadQuickly) {
    TempFolder temp;
    const auto file = temp / "prefs.json";
    std::string text = "{";
    // Builds the text in the layout that Save produces. Items are numbered in counting order while
    // the store sorts by characters, so number 10 moves ahead of number 2 when saved. That is why
    // the check at the end compares sizes and not bytes.
    for (int i = 0; i < kManyKeys; ++i)
        text += (i ? ",\n" : "\n") + std::string("    \"Unlocked_item number ") + std::to_string(i) + "\": {\"int\":" + std::to_string(i) + "}";
    text += "\n}\n";
    WriteBytes(file, text);
    const auto start = std::chrono::steady_clock::now();
    Preferences prefs(file);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(prefs.LastLoad(), Preferences::LoadOutcome::Loaded);
    EXPECT_EQ(prefs.GetInt("Unlocked_item number " + std::to_string(kManyKeys - 1)), kManyKeys - 1);
    EXPECT_LT(seconds, kManyKeysSeconds) << "a quadratic load takes minutes here";
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadBytes(file).size(), text.size()) << "the same keys in the same sorted form";
}

TEST(Preferences, SharedLivesOnPrefsJsonInTheDataFolder) {
    static TempFolder temp;   // Shared binds to its file once per process, so the folder must outlive repeats
    // The folder has to be set before Shared is first called, because the file chosen then stays
    // for the whole process.
    ASSERT_TRUE(DataFolder::Set(temp.path));
    Preferences& shared = Preferences::Shared();
    EXPECT_EQ(&shared, &Preferences::Shared());
    shared.SetInt("Coin", 42);
    ASSERT_TRUE(shared.Save());
    EXPECT_EQ(Preferences(temp / "prefs.json").GetInt("Coin"), 42);
}

} // namespace
} // namespace eng
