#pragma once
#include <memory>
#include <string>

#include "Database.hpp"

namespace score {

// A connection to an SQLite file in WAL mode: a writer creates the file when missing and sets
// its journal; a reader opens it read-only, beside the writer, after it.
std::unique_ptr<Connection> OpenSqlite(const std::string& path, Access access, std::string& error);

}  // namespace score
