// The services configuration (content/config/services.json): any bytes load or are refused, and the
// scripted adverts it sets up can be asked for.
#include "engine/io/JsonFile.h"
#include "engine/services/ServicesConfig.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    eng::JsonFile::Result parsed = eng::JsonFile::Parse(fuzz::Text(data, size), "services.json");
    if (!parsed.Ok()) return 0;
    eng::ServicesConfig::Reset();
    eng::ServicesConfig::ApplyServicesJson(parsed.value, "services.json");
    const eng::ServicesSimulation simulation = eng::ServicesConfig::Simulation();
    for (const auto& [unit, script] : simulation.units) (void)eng::ServicesConfig::Unit(unit);
    (void)eng::ServicesConfig::AccountString("/adNetwork/High/interstitial");
    (void)eng::ServicesConfig::AccountStrings("/consent/testDeviceIds");
    return 0;
}
