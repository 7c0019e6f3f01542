#include "results/LoadListEnemy.hpp"

// The leaderboard client that fills the list is not written yet.
void LoadListEnemy::CallStart() {}
