/*
 * Turns two JSON documents into the process-wide settings that the simulated services read.
 * Parsing fills fresh local objects through a Reader, which keeps a default wherever an entry is
 * refused, and only then moves them into one shared state under its mutex. Getters return copies
 * taken under the same lock, so a caller's snapshot does not change when a setter runs later. The
 * mutex is not recursive, so code that holds it must not call another public function of the
 * class.
 */
#include "engine/services/ServicesConfig.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/JsonFile.h"

namespace eng {

using Json = nlohmann::ordered_json;

namespace {
// The one state behind the static functions. Its other fields are touched only with the mutex
// held. The loaded flag tells that something was applied or set, not that the files were good.
struct ConfigState {
    std::mutex mutex;
    bool loaded = false;
    Json account = Json::object();
    ServicesSimulation simulation;
    std::map<std::string, std::string> server;
};
ConfigState& State() {
    static ConfigState s;
    return s;
}

// Reads one entry of an object; a wrong type is reported and the default kept.
class Reader {
public:
    // Keeps references to both arguments, so the source name and the flag must outlive the reader.
    // The flag is only ever lowered, so the caller sets it to true first.
    Reader(const std::string& source, bool& ok) : source_(source), ok_(ok) {}

    void Bad(const std::string& path, const std::string& what) {
        Log::Warning(source_, ": ", path, ": ", what, "; the default is kept");
        ok_ = false;
    }
    void Float(const Json& o, const char* key, const std::string& path, float& out) {
        // An absent key returns before the lookup, because operator[] on a const object must not
        // be given a missing key; the other readers keep the same order. A negative number is
        // refused like a wrong type, so -1 leaves out as it was.
        if (!o.contains(key)) return;
        const Json& v = o[key];
        if (v.is_number() && v.get<double>() >= 0.0) out = v.get<float>();
        else Bad(path + "/" + key, "expected a number of seconds, 0 or more");
    }
    void Int(const Json& o, const char* key, const std::string& path, int& out) {
        if (!o.contains(key)) return;
        if (o[key].is_number_integer()) out = o[key].get<int>();
        else Bad(path + "/" + key, "expected an integer");
    }
    void Int64(const Json& o, const char* key, const std::string& path, int64_t& out) {
        if (!o.contains(key)) return;
        if (o[key].is_number_integer()) out = o[key].get<int64_t>();
        else Bad(path + "/" + key, "expected an integer");
    }
    void Bool(const Json& o, const char* key, const std::string& path, bool& out) {
        if (!o.contains(key)) return;
        if (o[key].is_boolean()) out = o[key].get<bool>();
        else Bad(path + "/" + key, "expected true or false");
    }
    void String(const Json& o, const char* key, const std::string& path, std::string& out) {
        if (!o.contains(key)) return;
        if (o[key].is_string()) out = o[key].get<std::string>();
        else Bad(path + "/" + key, "expected a string");
    }
    void OptionalString(const Json& o, const char* key, const std::string& path, std::optional<std::string>& out) {
        if (!o.contains(key)) return;
        // Null clears the text and is no error, unlike an absent key, which leaves the current
        // value.
        if (o[key].is_null()) out.reset();
        else if (o[key].is_string()) out = o[key].get<std::string>();
        else Bad(path + "/" + key, "expected a string or null");
    }
    // Matches the text exactly, case included, against the listed names. Text that matches none,
    // or a value that is no string, ends in one warning that lists the choices, such as "expected
    // one of fill, fail, hang".
    template <class E>
    void Enum(const Json& o, const char* key, const std::string& path, E& out,
              std::initializer_list<std::pair<const char*, E>> names) {
        if (!o.contains(key)) return;
        if (o[key].is_string())
            for (auto& [n, v] : names)
                if (o[key].get<std::string>() == n) {
                    out = v;
                    return;
                }
        std::string list;
        for (auto& [n, v] : names) list += (list.empty() ? "" : ", ") + std::string(n);
        Bad(path + "/" + key, "expected one of " + list);
    }
    // True only for a present object, so callers may index the key right after it. An absent key
    // gives false without a warning; a wrong type gives false and is reported.
    bool Object(const Json& o, const char* key, const std::string& path) {
        if (!o.contains(key)) return false;
        if (o[key].is_object()) return true;
        Bad(path + "/" + key, "expected an object");
        return false;
    }

    // Overwrites just the fields named in the object. What the caller put into u beforehand serves
    // as the default for the rest.
    void Unit(const Json& o, const std::string& path, UnitScript& u) {
        Enum(o, "load", path, u.load,
             {{"fill", AdLoadOutcome::Fill}, {"fail", AdLoadOutcome::Fail}, {"hang", AdLoadOutcome::Hang}});
        Float(o, "loadDelay", path, u.loadDelay);
        Int(o, "errorCode", path, u.errorCode);
        String(o, "errorMessage", path, u.errorMessage);
        Enum(o, "show", path, u.show,
             {{"watched", AdShowOutcome::Watched}, {"skipped", AdShowOutcome::Skipped},
              {"failToOpen", AdShowOutcome::FailToOpen}});
        Float(o, "watchSeconds", path, u.watchSeconds);
        Float(o, "skipSeconds", path, u.skipSeconds);
        Int64(o, "revenueMicros", path, u.revenueMicros);
        String(o, "currency", path, u.currency);
        String(o, "network", path, u.network);
    }

private:
    const std::string& source_;
    bool& ok_;
};

void ReadSimulation(const Json& s, Reader& r, ServicesSimulation& sim) {
    r.Bool(s, "autoCloseAdverts", "simulation", sim.autoCloseAdverts);
    auto init = [&](const char* key, InitOutcome& outcome, float& delay) {
        if (!r.Object(s, key, "simulation")) return;
        std::string path = std::string("simulation/") + key;
        r.Enum(s[key], "initialize", path, outcome, {{"complete", InitOutcome::Complete}, {"hang", InitOutcome::Hang}});
        r.Float(s[key], "initDelay", path, delay);
    };
    init("adNetwork", sim.adNetworkInit, sim.adNetworkInitDelay);
    init("mediation", sim.mediationInit, sim.mediationInitDelay);
    // Must come before the units, which start as copies of the default unit.
    if (r.Object(s, "defaultUnit", "simulation")) r.Unit(s["defaultUnit"], "simulation/defaultUnit", sim.defaultUnit);
    if (r.Object(s, "units", "simulation"))
        for (auto& [id, script] : s["units"].items()) {
            // The path names the entry by position: unit ids stay out of the log.
            std::string path = "simulation/units[" + std::to_string(sim.units.size()) + "]";
            if (!script.is_object()) {
                r.Bad(path, "expected an object");
                continue;
            }
            // With a defaultUnit whose loadDelay is 2 and a unit that sets only load to "fail",
            // the unit fails after 2 s and not after the built-in 0.5 s.
            UnitScript u = sim.defaultUnit;
            r.Unit(script, path, u);
            sim.units[id] = u;
        }
    if (r.Object(s, "analytics", "simulation")) {
        const Json& a = s["analytics"];
        r.Enum(a, "dependencies", "simulation/analytics", sim.analytics.dependencies,
               {{"Available", DependencyStatus::Available},
                {"UnavailableDisabled", DependencyStatus::UnavailableDisabled},
                {"UnavailableInvalid", DependencyStatus::UnavailableInvalid},
                {"UnavailableMissing", DependencyStatus::UnavailableMissing},
                {"UnavailablePermission", DependencyStatus::UnavailablePermission},
                {"UnavailableUpdating", DependencyStatus::UnavailableUpdating},
                {"UnavailableUpdaterequired", DependencyStatus::UnavailableUpdaterequired},
                {"UnavailableOther", DependencyStatus::UnavailableOther}});
        r.Enum(a, "dependencyCheck", "simulation/analytics", sim.analytics.dependencyCheck,
               {{"complete", InitOutcome::Complete}, {"hang", InitOutcome::Hang}});
        r.Float(a, "dependencyDelay", "simulation/analytics", sim.analytics.dependencyDelay);
        r.Enum(a, "fetch", "simulation/analytics", sim.analytics.fetch,
               {{"success", FetchOutcome::Success}, {"failure", FetchOutcome::Failure},
                {"throttled", FetchOutcome::Throttled}, {"pending", FetchOutcome::Pending},
                {"canceled", FetchOutcome::Canceled}, {"hang", FetchOutcome::Hang}});
        r.Float(a, "fetchDelay", "simulation/analytics", sim.analytics.fetchDelay);
    }
    if (r.Object(s, "consent", "simulation")) {
        const Json& c = s["consent"];
        r.Enum(c, "answer", "simulation/consent", sim.consent.answer,
               {{"complete", InitOutcome::Complete}, {"hang", InitOutcome::Hang}});
        r.Enum(c, "privacyOptions", "simulation/consent", sim.consent.privacyOptions,
               {{"required", PrivacyOptionsRequirement::Required},
                {"not_required", PrivacyOptionsRequirement::NotRequired}});
        r.Bool(c, "formRequired", "simulation/consent", sim.consent.formRequired);
        r.OptionalString(c, "updateError", "simulation/consent", sim.consent.updateError);
        r.OptionalString(c, "formError", "simulation/consent", sim.consent.formError);
        r.Float(c, "answerDelay", "simulation/consent", sim.consent.answerDelay);
        r.Float(c, "formSeconds", "simulation/consent", sim.consent.formSeconds);
    }
    if (r.Object(s, "audioAds", "simulation")) {
        const Json& a = s["audioAds"];
        const std::string path = "simulation/audioAds";
        r.Enum(a, "initialize", path, sim.audioAds.initialize, {{"complete", InitOutcome::Complete}, {"hang", InitOutcome::Hang}});
        r.OptionalString(a, "initError", path, sim.audioAds.initError);
        r.Float(a, "initDelay", path, sim.audioAds.initDelay);
        r.Bool(a, "fill", path, sim.audioAds.fill);
        r.Float(a, "fillDelay", path, sim.audioAds.fillDelay);
        r.Float(a, "adSeconds", path, sim.audioAds.adSeconds);
        r.Float(a, "rewardAmount", path, sim.audioAds.rewardAmount);
    }
}
} // namespace

// Commits account and simulation together under one lock, after all parsing, so a reader on
// another thread does not see a half-filled state. Sections left out go back to their defaults,
// because both objects are built afresh and not merged with the old ones.
bool ServicesConfig::ApplyServicesJson(const Json& value, const std::string& source) {
    if (!value.is_object()) {
        Log::Error(source, ": expected an object; the services run on their defaults");
        // Applying an empty object clears the earlier settings and marks the state as loaded. It
        // runs before this call takes the lock, as the inner call locks the mutex itself.
        ApplyServicesJson(Json::object(), source);
        return false;
    }
    bool ok = true;
    Reader r(source, ok);
    Json account = Json::object();
    if (r.Object(value, "account", "")) account = value["account"];
    ServicesSimulation sim;
    if (r.Object(value, "simulation", "")) ReadSimulation(value["simulation"], r, sim);
    std::lock_guard lock(State().mutex);
    State().account = std::move(account);
    State().simulation = std::move(sim);
    State().loaded = true;
    return ok;
}

// Replaces the whole table of server values with the scalars of the object, each turned into text.
// Null, arrays and nested objects are left out and make the result false, but the good entries are
// still stored.
bool ServicesConfig::ApplyRemoteJson(const Json& value, const std::string& source) {
    if (!value.is_object()) {
        Log::Error(source, ": expected an object of remote values; the server holds none");
        ApplyRemoteJson(Json::object(), source);
        return false;
    }
    bool ok = true;
    std::map<std::string, std::string> server;
    for (auto& [key, v] : value.items()) {
        // Strings are taken as they are, since dump() would add quotes: "abc" stays abc, while 42,
        // 1.5 and true become the texts 42, 1.5 and true.
        if (v.is_string()) server[key] = v.get<std::string>();
        else if (v.is_number_integer()) server[key] = std::to_string(v.get<int64_t>());
        else if (v.is_number() || v.is_boolean()) server[key] = v.dump();
        else {
            Log::Warning(source, ": ", key, ": expected text, a number or true/false; left out");
            ok = false;
        }
    }
    std::lock_guard lock(State().mutex);
    State().server = std::move(server);
    State().loaded = true;
    return ok;
}

// Handles both files through one lambda. A file that cannot be read is logged and replaced by an
// empty object, so its settings are reset and Loaded() turns true even when Load returns false.
bool ServicesConfig::Load(const std::filesystem::path& configFolder) {
    auto read = [](const std::filesystem::path& file, auto apply, const char* fallback) {
        auto result = JsonFile::Load(file);
        if (!result.Ok()) {
            if (result.status == JsonFile::Status::Missing) Log::Warning(file.string(), ": missing; ", fallback);
            else Log::Error(result.error.empty() ? file.string() : result.error, "; ", fallback);
            apply(Json::object(), file.filename().string());
            return false;
        }
        return apply(result.value, file.filename().string());
    };
    bool ok = read(configFolder / "services.json", ApplyServicesJson, "the services run on their defaults");
    // The read stands left of && so that the second file is applied even when the first one
    // failed.
    ok = read(configFolder / "remote_config.json", ApplyRemoteJson, "the remote-configuration server holds no values") && ok;
    return ok;
}

bool ServicesConfig::Loaded() {
    std::lock_guard lock(State().mutex);
    return State().loaded;
}

// Assigns field by field, since the state holds a mutex and cannot be assigned as a whole.
void ServicesConfig::Reset() {
    std::lock_guard lock(State().mutex);
    State().loaded = false;
    State().account = Json::object();
    State().simulation = {};
    State().server.clear();
}

// An absent path, or a value that is not a string, gives empty text without a log line. A
// malformed pointer, such as one without its leading slash, throws and is caught here; the log
// line names the path and not the value.
std::string ServicesConfig::AccountString(std::string_view pointer) {
    std::lock_guard lock(State().mutex);
    try {
        Json::json_pointer p{std::string(pointer)};
        // contains() comes first because operator[] on a non-const document would insert the
        // missing path.
        if (State().account.contains(p) && State().account[p].is_string()) return State().account[p].get<std::string>();
    } catch (const Json::exception&) {
        Log::Error("Services: bad account path ", pointer);
    }
    return {};
}

// Collects the strings of an array in order and passes over other elements. A single string is no
// array, so it gives an empty list.
std::vector<std::string> ServicesConfig::AccountStrings(std::string_view pointer) {
    std::vector<std::string> out;
    std::lock_guard lock(State().mutex);
    try {
        Json::json_pointer p{std::string(pointer)};
        if (State().account.contains(p) && State().account[p].is_array())
            for (auto& v : State().account[p])
                if (v.is_string()) out.push_back(v.get<std::string>());
    } catch (const Json::exception&) {
        Log::Error("Services: bad account path ", pointer);
    }
    return out;
}

void ServicesConfig::SetAccount(Json account) {
    std::lock_guard lock(State().mutex);
    State().account = account.is_object() ? std::move(account) : Json::object();
    State().loaded = true;
}

ServicesSimulation ServicesConfig::Simulation() {
    std::lock_guard lock(State().mutex);
    return State().simulation;
}

void ServicesConfig::SetSimulation(ServicesSimulation simulation) {
    std::lock_guard lock(State().mutex);
    State().simulation = std::move(simulation);
    State().loaded = true;
}

// A unit without its own script uses the default unit as it is at the time of the call. The map's
// transparent comparison lets find() take the string_view without building a string.
UnitScript ServicesConfig::Unit(std::string_view unitId) {
    std::lock_guard lock(State().mutex);
    auto& sim = State().simulation;
    auto it = sim.units.find(unitId);
    return it != sim.units.end() ? it->second : sim.defaultUnit;
}

// Replaces the unit's whole script. Unlike in a unit read from JSON, fields the caller did not set
// come from UnitScript and not from defaultUnit.
void ServicesConfig::ScriptUnit(const std::string& unitId, UnitScript script) {
    std::lock_guard lock(State().mutex);
    State().simulation.units[unitId] = std::move(script);
    State().loaded = true;
}

std::map<std::string, std::string> ServicesConfig::ServerValues() {
    std::lock_guard lock(State().mutex);
    return State().server;
}

void ServicesConfig::SetServerValues(std::map<std::string, std::string> values) {
    std::lock_guard lock(State().mutex);
    State().server = std::move(values);
    State().loaded = true;
}

} // namespace eng
