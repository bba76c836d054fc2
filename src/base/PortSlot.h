#pragma once

namespace korvex {

// Where one area of the UI port is installed: the installed port, or the
// area's fallback until one is installed (and after it is uninstalled).
template <typename Port>
class PortSlot {
public:
    explicit PortSlot(Port& fallback) : fallback_(fallback) {}

    Port& Get() const { return installed_ != nullptr ? *installed_ : fallback_; }
    // Installs a port that the caller keeps alive; null restores the fallback.
    void Install(Port* port) { installed_ = port; }

private:
    Port& fallback_;
    Port* installed_ = nullptr;
};

// Writes the text of a message, question or dialog that a fallback port
// refuses to standard error, so nothing is asked or lost silently.
void PrintUnanswered(const char* text);

}  // namespace korvex
