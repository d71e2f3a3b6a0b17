#pragma once
// One-pole filters: gentle slopes that round off the generators' harsh edges.
#include <cmath>
#include <numbers>

namespace tools {

class LowPass {
public:
    // cutoff in Hz; 0 or less lets everything through
    void SetCutoff(float cutoff, int sampleRate) {
        open_ = cutoff <= 0 || cutoff >= sampleRate / 2.0f;
        a_ = open_ ? 1.0f : 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / float(sampleRate));
    }
    float Process(float x) {
        y_ += a_ * (x - y_);
        return open_ ? x : y_;
    }

private:
    float a_ = 1;
    float y_ = 0;
    bool open_ = true;
};

class HighPass {
public:
    // cutoff in Hz; 0 or less lets everything through
    void SetCutoff(float cutoff, int sampleRate) {
        on_ = cutoff > 0;
        low_.SetCutoff(cutoff, sampleRate);
    }
    float Process(float x) { return on_ ? x - low_.Process(x) : x; }

private:
    LowPass low_;
    bool on_ = false;
};

} // namespace tools
