#pragma once
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class GameObject;

// The argument a call by name carries: none, a number or a text.
using CallArgument = std::variant<std::monostate, int, std::string>;

// A component that others may call by an operation's name (a button "sends"
// an operation). Each class answers from a fixed table of its own operations;
// nothing is looked up freely.
class CallTarget {
 public:
  virtual ~CallTarget() = default;
  // Runs the operation and returns true when the class has one of that name
  // taking that kind of argument.
  virtual bool ReceiveCall(std::string_view operation, const CallArgument& argument) = 0;
};

// Sends the call to every enabled component of `target` that takes calls by
// name; false (with a log line) when none has the operation.
bool SendCall(GameObject& target, std::string_view operation, const CallArgument& argument = {});

}  // namespace platform
