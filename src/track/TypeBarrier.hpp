#pragma once
#include <optional>
#include <string_view>

// Collision class of an obstacle collider.
enum class TypeBarrier { normal = 0, alwaysFall = 1, neverFall = 2, slowSpeed = 3 };
// The kind of crash an obstacle causes.
enum class TypeFalling { front = 0, back = 1, backScene = 2, policeCatch = 3 };

std::string_view ToString(TypeBarrier type);
std::string_view ToString(TypeFalling type);
std::optional<TypeBarrier> TypeBarrierFromString(std::string_view name);
std::optional<TypeFalling> TypeFallingFromString(std::string_view name);
