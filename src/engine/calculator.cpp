// Picks the engine's number type for an edition.
#include "engine/calculator.hpp"

#include "engine/engine.hpp"

namespace weza::engine {

std::unique_ptr<Calculator> make_calculator(Precision precision) {
  if (precision == Precision::Single) return std::make_unique<Engine<float>>();
  return std::make_unique<Engine<double>>();
}

}  // namespace weza::engine
