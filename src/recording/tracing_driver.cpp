/*
 * Runs each event first and then writes its numbered trace line with the notes gathered so far,
 * which are cleared so the next line starts without them.
 */
#include "recording/tracing_driver.h"

#include "modes/trace.h"

namespace koromu {

void TracingDriver::keyPressed(int16_t code) {
  inner_.keyPressed(code);
  line("key " + std::to_string(code));
}

void TracingDriver::tickDue() {
  inner_.tickDue();
  line("tick");
}

void TracingDriver::closeAsked() {
  inner_.closeAsked();
  line("close");
}

void TracingDriver::line(const std::string& event) {
  out_ << TraceLine(game_, eventNumber_++, event, notes_) << '\n';
  out_.flush();
  notes_.clear();
}

}  // namespace koromu
