#pragma once
#include <memory>
#include <string>

#include "Database.hpp"

namespace score {

// A connection to an SQLite file in WAL mode, created when missing.
std::unique_ptr<Connection> OpenSqlite(const std::string& path, std::string& error);

}  // namespace score
