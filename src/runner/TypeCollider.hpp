#pragma once

// The class of the hero's last contact.
enum class TypeCollider {
  top = 0,
  bottom = 1,
  right = 2,
  left = 3,
  front = 4,
  slower = 5,
};
