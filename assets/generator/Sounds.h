#pragma once
// Sound effects made up at build time: what a sound file's name says (a card dealt or flipped, chips,
// coins, a win, a tap, a refused tap, a shuffle), synthesised, levelled, and written in the format
// its extension names.
#include <string>
#include <vector>

namespace gen {

struct Sound {
    int rate = 44100;
    std::vector<float> samples;  ///< mono, -1 .. 1
    double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

/// The effect a file name stands for ("sound/deal.mp3" a card dealt, "sound/BigWin2.mp3" a big win
/// fanfare, ...); false, and a plain tap in `out`, when the name says nothing known.
bool synthesise(const std::string& name, Sound& out);

/// Whether this build can write the format of `path`'s extension (.wav, .aiff or .aif, and .mp3 when
/// built with the MP3 encoder).
bool canWriteSound(const std::string& path);

/// Writes 16-bit mono WAV or AIFF, or a variable-rate MP3 with its gapless tag, by the extension.
bool writeSound(const Sound& sound, const std::string& path, std::string& error);

}  // namespace gen
