#pragma once
#include <memory>

// The device's position service. The desktop has none: its service reports that the player
// has not enabled it. Tests install a double.
class LocationService {
 public:
  enum class Status { stopped, initializing, running, failed };
  struct Position {
    float latitude = 0;
    float longitude = 0;
  };

  virtual ~LocationService() = default;
  virtual bool isEnabledByUser() const { return false; }
  virtual void Start() {}
  virtual void Stop() {}
  virtual Status status() const { return Status::stopped; }
  virtual Position lastData() const { return {}; }

  // The service in use.
  static LocationService& Get();
  // Replaces the service in use; null puts the desktop's back.
  static void Install(std::unique_ptr<LocationService> service);
};
