/*
 * Each construction replaces the reference that Instance() hands out afterwards.
 */
#include "core/RaceBase.hpp"

RaceBase::RaceBase() { instance_ = this; }

RaceBase* RaceBase::Instance() { return instance_.get(); }
