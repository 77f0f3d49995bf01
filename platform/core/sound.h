#pragma once
// Sound: the beeps. Every kind sounds the same bell on this platform; the kind is kept for logs and tests.
namespace plat {

enum class BeepKind { Default, Information, Warning, Error, Question };

class Sound {
public:
    virtual ~Sound() = default;
    virtual void beep(BeepKind kind) = 0;
};

}  // namespace plat
