#pragma once
// The static file host of the configuration files: the --config-host option, else "configHost"
// in assets/config/app.json (shipped empty). "" when neither names a usable http(s) host.
#include <string>

std::string ConfigHost();
