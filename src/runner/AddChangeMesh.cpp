/*
 * Instantiates its prefab under this object at start, if build is set.
 */
#include "runner/AddChangeMesh.hpp"

void AddChangeMesh::Start() {
  if (objectCheck.build) engine().Instantiate(objectCheck, &gameObject());
}
