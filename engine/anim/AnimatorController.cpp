/*
 * Builds animator controllers from JSON and lets scene fields refer to them by name. FromJson
 * reads parameters, clips, states, default state and transitions in that order, because later
 * sections name things from earlier ones and are stored as indices into their lists. Each name is
 * resolved and each mode checked against its parameter's type here, so the animator can index
 * without testing again. The first problem ends the load with a null result and a message giving
 * the place, such as "states[2]". The field codec at the end looks finished controllers up among
 * the assets.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assets.h"

namespace eng {

namespace {

// Appends the checked events to out and sorts them. On failure out may hold the entries read so
// far, so the caller has to drop the clip.
bool ReadEvents(const Json& list, const std::string& where, std::vector<AnimationEvent>& out, std::string& error) {
    if (!list.is_array()) {
        error = where + ": \"events\" must be a list";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        std::string at = where + ".events[" + std::to_string(i) + "]";
        // The order of the tests matters: a value is looked at only after its key is known to
        // exist.
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
            !e["function"].is_string() || e["function"].get<std::string>().empty()) {
            error = at + ": needs a number \"time\" and a method name \"function\"";
            return false;
        }
        AnimationEvent ev;
        ev.time = e["time"].get<float>();
        ev.function = e["function"].get<std::string>();
        // The negated comparison refuses NaN as well as negative times.
        if (!(ev.time >= 0.f)) {
            error = at + ": \"time\" must be >= 0";
            return false;
        }
        // Counts the argument keys present. Each one overwrites ev.argument, so an event with both
        // "int" and "string" reaches 2 and is refused instead of silently keeping the last. With
        // none, the argument keeps its default.
        int arguments = 0;
        if (e.contains("int")) {
            if (!e["int"].is_number_integer()) return error = at + ": \"int\" must be a whole number", false;
            ev.argument = e["int"].get<int>();
            ++arguments;
        }
        if (e.contains("float")) {
            if (!e["float"].is_number()) return error = at + ": \"float\" must be a number", false;
            ev.argument = e["float"].get<float>();
            ++arguments;
        }
        if (e.contains("string")) {
            if (!e["string"].is_string()) return error = at + ": \"string\" must be text", false;
            ev.argument = e["string"].get<std::string>();
            ++arguments;
        }
        if (e.contains("bool")) {
            if (!e["bool"].is_boolean()) return error = at + ": \"bool\" must be true or false", false;
            ev.argument = e["bool"].get<bool>();
            ++arguments;
        }
        if (arguments > 1) return error = at + ": at most one argument", false;
        out.push_back(std::move(ev));
    }
    // FireEvents walks the list from front to back, so sorting makes the calls come in time order.
    // The stable sort keeps events at the same time in the order they were written.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return true;
}

// Shared by entries in "clips" and by states that describe their own clip. It leaves the name to
// the caller, and keys that are absent keep the clip's defaults.
bool ReadClip(const Json& c, const std::string& where, AnimationClip& clip, std::string& error) {
    if (c.contains("length")) {
        // Normalized time and the loop count divide by the length, so 0 is refused. The test uses
        // the value as a float: 1e-60 rounds to 0 and fails too.
        if (!c["length"].is_number() || !(c["length"].get<float>() > 0.f))
            return error = where + ": \"length\" must be a number > 0", false;
        clip.length = c["length"].get<float>();
    }
    if (c.contains("loop")) {
        if (!c["loop"].is_boolean()) return error = where + ": \"loop\" must be true or false", false;
        clip.loop = c["loop"].get<bool>();
    }
    if (c.contains("events") && !ReadEvents(c["events"], where, clip.events, error)) return false;
    return true;
}

// Names are matched exactly, including case; nothing comes back for an unknown one, which the
// caller reports.
std::optional<AnimatorConditionMode> ModeNamed(const std::string& s) {
    if (s == "if") return AnimatorConditionMode::If;
    if (s == "ifNot") return AnimatorConditionMode::IfNot;
    if (s == "greater") return AnimatorConditionMode::Greater;
    if (s == "less") return AnimatorConditionMode::Less;
    if (s == "equals") return AnimatorConditionMode::Equals;
    if (s == "notEqual") return AnimatorConditionMode::NotEqual;
    return std::nullopt;
}

} // namespace

// Returns null with error filled in on the first problem; the partly built controller is freed
// with its last reference.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, std::string& error) {
    if (!j.is_object()) return error = "expected an object", nullptr;
    auto ctl = std::make_shared<AnimatorController>();

    if (j.contains("parameters")) {
        const Json& list = j["parameters"];
        if (!list.is_array()) return error = "\"parameters\" must be a list", nullptr;
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& p = list[i];
            std::string at = "parameters[" + std::to_string(i) + "]";
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") || !p["type"].is_string())
                return error = at + ": needs \"name\" and \"type\"", nullptr;
            AnimatorParameter param;
            param.name = p["name"].get<std::string>();
            std::string type = p["type"].get<std::string>();
            // Points at the value only if the key exists. An explicit null is therefore a wrong
            // default for a float, int or bool, not a missing one. A trigger's default is ignored.
            const Json* def = p.contains("default") ? &p["default"] : nullptr;
            if (type == "float") {
                param.type = AnimatorParameterType::Float;
                if (def && !def->is_number()) return error = at + ": default must be a number", nullptr;
                if (def) param.defaultFloat = def->get<float>();
            } else if (type == "int") {
                param.type = AnimatorParameterType::Int;
                if (def && !def->is_number_integer()) return error = at + ": default must be a whole number", nullptr;
                if (def) param.defaultInt = def->get<int>();
            } else if (type == "bool") {
                param.type = AnimatorParameterType::Bool;
                if (def && !def->is_boolean()) return error = at + ": default must be true or false", nullptr;
                if (def) param.defaultBool = def->get<bool>();
            } else if (type == "trigger") {
                param.type = AnimatorParameterType::Trigger;
            } else {
                return error = at + ": unknown type \"" + type + "\" (float, int, bool, trigger)", nullptr;
            }
            // FindParameter returns the first match, so a second parameter of the same name could
            // never be reached. The test comes before the push, or the entry would find itself.
            if (ctl->FindParameter(param.name) >= 0) return error = at + ": \"" + param.name + "\" given twice", nullptr;
            ctl->parameters.push_back(std::move(param));
        }
    }

    if (j.contains("clips")) {
        const Json& list = j["clips"];
        if (!list.is_array()) return error = "\"clips\" must be a list", nullptr;
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& c = list[i];
            std::string at = "clips[" + std::to_string(i) + "]";
            if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) return error = at + ": needs a \"name\"", nullptr;
            AnimationClip clip;
            clip.name = c["name"].get<std::string>();
            if (!ReadClip(c, at, clip, error)) return nullptr;
            if (ctl->FindClip(clip.name)) return error = at + ": clip \"" + clip.name + "\" given twice", nullptr;
            ctl->clips.push_back(std::move(clip));
        }
    }

    // Playback needs a state to start in, so a controller without one is refused.
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        return error = "\"states\" must be a non-empty list", nullptr;
    const Json& states = j["states"];
    for (size_t i = 0; i < states.size(); ++i) {
        const Json& s = states[i];
        std::string at = "states[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return error = at + ": needs a \"name\"", nullptr;
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        if (ctl->FindState(state.name) >= 0) return error = at + ": state \"" + state.name + "\" given twice", nullptr;
        if (s.contains("speed")) {
            // Speed 0 is allowed: the state then holds its time, while transitions are still tried
            // each step.
            if (!s["speed"].is_number() || !(s["speed"].get<float>() >= 0.f)) return error = at + ": \"speed\" must be >= 0", nullptr;
            state.speed = s["speed"].get<float>();
        }
        // Without "clip", the state's own name is used: a state "run" looks for a clip "run".
        std::string clipName = state.name;
        if (s.contains("clip")) {
            if (!s["clip"].is_string()) return error = at + ": \"clip\" must be a clip name", nullptr;
            clipName = s["clip"].get<std::string>();
        }
        // A clip found by name wins, and any length, loop or events written on the state are not
        // read.
        if (const AnimationClip* c = ctl->FindClip(clipName)) {
            // Kept as an index because later states may append clips, and growing the vector would
            // leave a pointer dangling.
            state.clip = int(c - ctl->clips.data());
        } else {
            // the clip is described on the state itself
            if (!s.contains("length")) return error = at + ": no clip \"" + clipName + "\" and no \"length\"", nullptr;
            AnimationClip clip;
            clip.name = clipName;
            // The state object itself is read as the clip description here.
            if (!ReadClip(s, at, clip, error)) return nullptr;
            // The new clip joins the shared list, so a later state can use it by name. With three
            // clips already there, it becomes index 3.
            ctl->clips.push_back(std::move(clip));
            state.clip = int(ctl->clips.size()) - 1;
        }
        ctl->states.push_back(std::move(state));
    }

    if (j.contains("defaultState")) {
        // A value that is not text takes the same error path as an unknown name.
        int d = j["defaultState"].is_string() ? ctl->FindState(j["defaultState"].get<std::string>()) : -1;
        if (d < 0) return error = "\"defaultState\" names no state", nullptr;
        ctl->defaultState = d;
    }

    if (j.contains("transitions")) {
        const Json& list = j["transitions"];
        if (!list.is_array()) return error = "\"transitions\" must be a list", nullptr;
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& t = list[i];
            std::string at = "transitions[" + std::to_string(i) + "]";
            if (!t.is_object() || !t.contains("from") || !t["from"].is_string() || !t.contains("to") || !t["to"].is_string())
                return error = at + ": needs \"from\" and \"to\" state names", nullptr;
            AnimatorTransition tr;
            std::string from = t["from"].get<std::string>();
            // -1 marks a transition from any state, which TakeTransition tries before those of the
            // current state.
            tr.from = from == "any" ? -1 : ctl->FindState(from);
            // FindState also returns -1 for an unknown name, so "any" has to be told apart by its
            // text. A state that is itself called "any" cannot be picked as a source.
            if (from != "any" && tr.from < 0) return error = at + ": unknown state \"" + from + "\"", nullptr;
            tr.to = ctl->FindState(t["to"].get<std::string>());
            if (tr.to < 0) return error = at + ": unknown state \"" + t["to"].get<std::string>() + "\"", nullptr;
            // An explicit null counts as no exit time.
            if (t.contains("exitTime") && !t["exitTime"].is_null()) {
                if (!t["exitTime"].is_number() || t["exitTime"].get<float>() < 0.f)
                    return error = at + ": \"exitTime\" must be a number >= 0", nullptr;
                // Measured in passes of the source clip, not seconds: 0.75 on a 2 s clip is met
                // from 1.5 s of clip time on, and stays met in later loops.
                tr.exitTime = t["exitTime"].get<float>();
            }
            if (t.contains("canTransitionToSelf")) {
                if (!t["canTransitionToSelf"].is_boolean()) return error = at + ": \"canTransitionToSelf\" must be true or false", nullptr;
                tr.canTransitionToSelf = t["canTransitionToSelf"].get<bool>();
            }
            if (t.contains("conditions")) {
                const Json& conds = t["conditions"];
                if (!conds.is_array()) return error = at + ": \"conditions\" must be a list", nullptr;
                for (size_t k = 0; k < conds.size(); ++k) {
                    const Json& c = conds[k];
                    std::string cat = at + ".conditions[" + std::to_string(k) + "]";
                    if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string())
                        return error = cat + ": needs a \"parameter\"", nullptr;
                    AnimatorCondition cond;
                    cond.parameter = ctl->FindParameter(c["parameter"].get<std::string>());
                    if (cond.parameter < 0) return error = cat + ": unknown parameter \"" + c["parameter"].get<std::string>() + "\"", nullptr;
                    if (c.contains("mode")) {
                        // A mode that is not text ends up as an unknown mode.
                        auto m = c["mode"].is_string() ? ModeNamed(c["mode"].get<std::string>()) : std::nullopt;
                        if (!m) return error = cat + ": unknown mode", nullptr;
                        cond.mode = *m;
                    }
                    if (c.contains("threshold")) {
                        if (!c["threshold"].is_number()) return error = cat + ": \"threshold\" must be a number", nullptr;
                        cond.threshold = c["threshold"].get<float>();
                    }
                    // The checks below also cover a condition that gives no mode and so keeps the
                    // default one.
                    auto type = ctl->parameters[size_t(cond.parameter)].type;
                    bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                    bool modeIsFlag = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
                    // Animator::Holds reads the bool value for if / ifNot and a number for the
                    // rest. Comparing the two flags catches both mismatches: "greater" on a
                    // trigger and "if" on a float.
                    if (flag != modeIsFlag) return error = cat + ": mode does not fit the parameter's type", nullptr;
                    bool equality = cond.mode == AnimatorConditionMode::Equals || cond.mode == AnimatorConditionMode::NotEqual;
                    // Equality is tested on the stored int, which a float parameter never sets.
                    if (equality && type != AnimatorParameterType::Int)
                        return error = cat + ": equals / notEqual need an int parameter", nullptr;
                    tr.conditions.push_back(cond);
                }
            }
            if (tr.conditions.empty() && !tr.exitTime)
                return error = at + ": needs a condition or an exit time (it would fire every frame)", nullptr;
            // List order is kept, since it decides which of several passing transitions is taken.
            ctl->transitions.push_back(std::move(tr));
        }
    }
    return ctl;
}

// Returns the index that states and transitions are stored by, or -1 if there is no such name. The
// search is linear and case-sensitive.
int AnimatorController::FindState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return int(i);
    return -1;
}

// The pointer is good only until the clip list changes; null means no such clip.
const AnimationClip* AnimatorController::FindClip(std::string_view clip) const {
    for (auto& c : clips)
        if (c.name == clip) return &c;
    return nullptr;
}

// Null clears the field and succeeds. An unknown name reports an error and also clears it, while a
// value of the wrong kind reports an error and leaves the field as it was. The name is looked up
// right away, so the controller must already be among the assets.
bool FieldCodec<std::shared_ptr<const AnimatorController>>::Read(const Json& j, std::shared_ptr<const AnimatorController>& out,
                                                                  FieldReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        ExpectedError(ctx, "an animator controller name", j);
        return false;
    }
    auto found = Assets::Find<AnimatorController>(j.get<std::string>());
    if (!found) {
        ctx.Error("no animator controller \"" + j.get<std::string>() + "\"");
        out = nullptr;
        return false;
    }
    out = std::move(found);
    return true;
}

// Only the name is saved, not the contents, so reading it back needs an asset stored under that
// same name.
Json FieldCodec<std::shared_ptr<const AnimatorController>>::Write(const std::shared_ptr<const AnimatorController>& v,
                                                                   const FieldWriteContext&) {
    return v ? Json(v->name) : Json(nullptr);
}

} // namespace eng
