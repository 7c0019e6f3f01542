/*
 * Each newly constructed run flow takes over the shared reference that Instance() reads.
 */
#include "core/RunFlowBase.hpp"

RunFlowBase::RunFlowBase() { instance_ = this; }

RunFlowBase* RunFlowBase::Instance() { return instance_.get(); }
