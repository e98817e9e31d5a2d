// The input script (--script): any bytes parse or are refused with a message; a script that parses is
// fed to a world for a few frames.
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static eng::World world;
    std::string error;
    std::optional<eng::InputScript> script = eng::InputScript::ParseText(fuzz::Text(data, size), "script.json", error);
    fuzz::Require(script || !error.empty(), "a refused script says why");
    if (!script) return 0;
    script->Attach(world.GetModule<eng::Input>());
    for (int frame = 0; frame < 8; ++frame) world.Step(1.f / 60.f);
    fuzz::Require(script->Pending() <= script->Size(), "pending entries are entries");
    script->Detach();
    return 0;
}
