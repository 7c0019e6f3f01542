/*
 * Keeps the service in a function-local static, made on first use; Install destroys the previous
 * one, so references from Get must not be kept across it.
 */
#include "services/LocationService.hpp"

namespace {

std::unique_ptr<LocationService>& InUse() {
  static std::unique_ptr<LocationService> service = std::make_unique<LocationService>();
  return service;
}

}  // namespace

LocationService& LocationService::Get() { return *InUse(); }

void LocationService::Install(std::unique_ptr<LocationService> service) {
  InUse() = service ? std::move(service) : std::make_unique<LocationService>();
}
