#pragma once
#include <string>

// Every saved member of Modules as one JSON object, keyed by member name.
std::string DumpSaveJson();
