/*
 * Gives the pure virtual reset a shared body that a derived page can call explicitly.
 */
#include "core/MainPageBase.hpp"

#include "core/Modules.hpp"

void MainPageBase::ResetGame() { Modules::ResetGame(); }
