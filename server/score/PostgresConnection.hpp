#pragma once
#include <memory>
#include <string>

#include "Database.hpp"

namespace score {

// A connection to a PostgreSQL server given as a libpq address ("postgresql://…").
std::unique_ptr<Connection> OpenPostgres(const std::string& address, std::string& error);

}  // namespace score
