/*
 * Registers the newest timer display so that static callers can reach it.
 */
#include "core/ItemTimersBase.hpp"

ItemTimersBase::ItemTimersBase() { instance_ = this; }

ItemTimersBase* ItemTimersBase::Instance() { return instance_.get(); }
