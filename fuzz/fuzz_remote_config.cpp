// The remote-configuration file (content/config/remote_config.json): any bytes load or are refused.
#include "engine/io/JsonFile.h"
#include "engine/services/ServicesConfig.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    // Parsing can fail on arbitrary bytes; that is an accepted outcome, not a finding.
    eng::JsonFile::Result parsed = eng::JsonFile::Parse(fuzz::Text(data, size), "remote_config.json");
    if (!parsed.Ok()) return 0;
    eng::ServicesConfig::ApplyRemoteJson(parsed.value, "remote_config.json");
    // Any JSON value that parses gets this far, even a bare number or an array, and must still
    // leave the configuration loaded.
    fuzz::Require(eng::ServicesConfig::Loaded(), "an applied file counts as loaded");
    (void)eng::ServicesConfig::ServerValues();
    return 0;
}
