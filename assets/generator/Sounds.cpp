/*
 * Synthesises short game sound effects and writes them as 16-bit mono WAV, AIFF or, where LAME is
 * built in, MP3. A name is cut to its lower-case base, whose characters seed the noise and whose
 * keywords pick a recipe. The recipe adds bursts, struck partials and notes to a Mix of fixed
 * length, and finish() levels the sum into a Sound, which the writers encode according to the
 * path's extension. One Noise runs through a whole recipe, so adding, removing or moving a random
 * draw changes everything drawn after it.
 */
#include "Sounds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>

#ifdef HT_HAVE_LAME
#include <lame/lame.h>
#endif

namespace gen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;
// Every effect is levelled to the same loudness (its loudest 50 ms), its peak kept below full scale.
constexpr double kPeak = 0.7;      // -3 dBFS: room for the overshoot of MP3 coding
constexpr double kLoudness = 0.2;  // -14 dBFS RMS over the loudest 50 ms
constexpr double kWindow = 0.05;   // seconds

// A 32-bit xorshift generator: equal seeds give equal sequences, so an effect comes out the same
// on each run.
class Noise {
  public:
    // Zero is replaced because xorshift maps zero to itself, and next() would then return -1 for
    // ever.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    /// Uniform in -1 .. 1.
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state is never 0, so dividing by 2^31 gives just above 0 to just below 2; a state of
        // 2147483648 becomes 0.0.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    double between(double lo, double hi) { return lo + (hi - lo) * (next() + 1) / 2; }

  private:
    uint32_t state_;
};

/// A state-variable band-pass filter; the centre may move from sample to sample.
class BandPass {
  public:
    // Filter state carries over between calls, so samples must be fed in order, one filter to a
    // burst. A larger q means less damping and a narrower band.
    double step(double in, double centre, double q) {
        // The centre is capped at a sixth of the rate, 7350 Hz, where f reaches 1; this form of
        // filter becomes unstable when tuned much higher.
        const double f = 2 * std::sin(kPi * std::min(centre, kRate / 6.0) / kRate);
        // The low band takes the previous band value, and the new band then uses the updated low;
        // swapping these steps changes the filter's response and stability.
        low_ += f * band_;
        const double high = in - low_ - band_ / q;
        band_ += f * high;
        return band_;
    }

  private:
    double low_ = 0, band_ = 0;
};

// Equal temperament with note 69 at 440 Hz: twelve notes double the pitch, so 81 gives 880 Hz and
// 72 about 523 Hz.
double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A mono buffer in which sounds are summed without limit. Amplitudes matter only relative to each
// other within one effect, because finish() rescales the total.
class Mix {
  public:
    explicit Mix(double seconds) : s_(static_cast<size_t>(seconds * kRate), 0.0) {}

    // Samples past the end are dropped, so a tail may outlast the buffer. In chips(2) the clack at
    // 0.2 s rings for 0.018 * 7 = 0.126 s, slightly beyond the 0.32 s mix.
    void add(size_t i, double v) {
        if (i < s_.size()) s_[i] += v;
    }
    // Negative times are held at 0, since converting a negative double to size_t is undefined.
    size_t at(double t) const { return static_cast<size_t>(std::max(0.0, t) * kRate); }
    double seconds() const { return static_cast<double>(s_.size()) / kRate; }

    /// Filtered noise from t0 for len seconds, shaped by env(x) with x from 0 to 1 over the burst.
    void noise(double t0, double len, double amp, double centre0, double centre1, double q, Noise& rng,
               const std::function<double(double)>& env) {
        BandPass bp;
        const size_t n = static_cast<size_t>(len * kRate);
        for (size_t k = 0; k < n; ++k) {
            const double x = static_cast<double>(k) / static_cast<double>(n);
            // The centre glides by equal ratios, not equal steps: from 1200 to 3600 Hz it stands
            // at about 2078 Hz halfway. Both centres must be above zero.
            const double centre = centre0 * std::pow(centre1 / centre0, x);
            add(at(t0) + k, amp * env(x) * bp.step(rng.next(), centre, q));
        }
    }
    /// A noise click: a sharp start dying away with time constant tau.
    void click(double t0, double amp, double centre, double tau, Noise& rng) {
        // After six time constants the click is down to about 0.25% of its start, so cutting it
        // there is not heard. The envelope multiplies x by len to get back to seconds.
        const double len = tau * 6;
        noise(t0, len, amp, centre, centre, 1.3, rng,
              [len, tau](double x) { return std::exp(-x * len / tau); });
    }
    /// A struck body: inharmonic partials, each dying with its own time constant.
    void ring(double t0, double f0, double amp, std::initializer_list<double> ratios,
              std::initializer_list<double> decays, std::initializer_list<double> gains) {
        // The three lists are walked together and the shortest sets the number of partials. Ratios
        // multiply f0, and decays are time constants in seconds.
        auto r = ratios.begin();
        auto d = decays.begin();
        auto g = gains.begin();
        for (; r != ratios.end() && d != decays.end() && g != gains.end(); ++r, ++d, ++g) {
            const double f = f0 * *r;
            // Partials from about 20045 Hz up are left out, because those beyond half the sample
            // rate would fold back as false lower tones.
            if (f >= kRate / 2.2) continue;
            const size_t n = static_cast<size_t>(*d * 7 * kRate);
            for (size_t k = 0; k < n; ++k) {
                const double t = static_cast<double>(k) / kRate;
                // The level rises over 0.8 ms, about 35 samples, which softens the onset while
                // still sounding like a strike.
                const double attack = std::min(1.0, t / 0.0008);
                add(at(t0) + k, amp * *g * attack * std::exp(-t / *d) * std::sin(2 * kPi * f * t));
            }
        }
    }
    /// A low thump: a sine falling in pitch, dying quickly.
    void thump(double t0, double f0, double f1, double amp, double tau) {
        const size_t n = static_cast<size_t>(tau * 6 * kRate);
        double phase = 0;
        for (size_t k = 0; k < n; ++k) {
            const double t = static_cast<double>(k) / kRate;
            const double f = f1 + (f0 - f1) * std::exp(-t / (tau * 0.6));
            // Phase is accumulated sample by sample because the pitch moves; sin(2 * pi * f * t)
            // with a changing f would give the wrong sweep.
            phase += 2 * kPi * f / kRate;
            add(at(t0) + k, amp * std::min(1.0, t / 0.0008) * std::exp(-t / tau) * std::sin(phase));
        }
    }

    struct Voice {
        // Gains of the fundamental, the second harmonic and so on. The list does not own its
        // numbers: they live as long as the constant they were written in, so a Voice copied from
        // a shorter-lived one would dangle.
        std::initializer_list<double> harmonics;
        // The first three are in seconds; vibrato is a fraction of the pitch, so 0.004 swings it
        // by 0.4% either way.
        double attack, decay, release, vibrato;
    };
    /// A pitched note of `len` seconds plus its release.
    void note(double t0, double len, double f, double amp, const Voice& v) {
        const size_t n = static_cast<size_t>((len + v.release) * kRate);
        double phase = 0;
        for (size_t k = 0; k < n; ++k) {
            const double t = static_cast<double>(k) / kRate;
            double env = std::min(1.0, t / v.attack) * std::exp(-t / v.decay);
            // The release is a straight fall to zero on top of the decay. With len 0.09 and
            // release 0.03, the factor is 0.5 at 0.105 s and 0 at 0.12 s.
            if (t > len) env *= std::max(0.0, 1 - (t - len) / v.release);
            // The 5.5 Hz vibrato grows to full depth over the first 0.15 s, so short notes stay
            // nearly steady.
            phase +=
                2 * kPi * f * (1 + v.vibrato * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.15)) / kRate;
            double sum = 0;
            int h = 1;
            for (double g : v.harmonics) {
                // h advances even when a harmonic is too high to be added, which keeps each gain
                // tied to its own multiple of f.
                if (f * h < kRate / 2.2) sum += g * std::sin(phase * h);
                ++h;
            }
            add(at(t0) + k, amp * env * sum);
        }
    }

    // Call this once, after everything has been added: the fade is applied to the buffer itself,
    // so a second call would fade the end again.
    Sound finish() {
        // A short fade at the end, so that no effect stops on a click.
        const size_t fade = std::min(s_.size(), static_cast<size_t>(0.005 * kRate));
        for (size_t k = 0; k < fade; ++k) s_[s_.size() - 1 - k] *= static_cast<double>(k) / fade;
        const size_t window = static_cast<size_t>(kWindow * kRate);
        double loudest = 0, sum = 0;
        for (size_t k = 0; k < s_.size(); ++k) {
            // A running sum of squares: the newest sample enters and the one leaving the window is
            // subtracted, so the loudest stretch is found in one pass. Until the window fills, the
            // missing samples count as silence.
            sum += s_[k] * s_[k];
            if (k >= window) sum -= s_[k - window] * s_[k - window];
            // Repeated subtraction can leave the sum slightly below zero, and its square root
            // would be NaN.
            loudest = std::max(loudest, std::sqrt(std::max(0.0, sum) / window));
        }
        // Brought to the common loudness; sharp peaks (clicks, clacks) are rounded off softly below
        // kPeak instead of turning the whole effect down.
        const double gain = loudest > 0 ? kLoudness / loudest : 0.0;
        // Levels up to 0.42 pass unchanged. Above that, tanh bends them towards 0.7 with no jump
        // in level or slope at the knee: 0.7 becomes 0.42 + 0.28 * tanh(1), about 0.63.
        constexpr double knee = kPeak * 0.6;
        Sound out;
        out.rate = kRate;
        out.samples.reserve(s_.size());
        for (double v : s_) {
            double y = v * gain;
            const double a = std::fabs(y);
            if (a > knee)
                y = std::copysign(knee + (kPeak - knee) * std::tanh((a - knee) / (kPeak - knee)), y);
            out.samples.push_back(static_cast<float>(y));
        }
        return out;
    }

  private:
    std::vector<double> s_;
};

// Values run in the order of Voice: harmonics, attack, decay, release, vibrato.
const Mix::Voice kBright{{1, 0.55, 0.35, 0.22, 0.12, 0.08}, 0.006, 0.5, 0.06, 0.003};
const Mix::Voice kBrass{{1, 0.8, 0.62, 0.45, 0.32, 0.2, 0.12, 0.08}, 0.02, 1.6, 0.35, 0.004};
const Mix::Voice kBell{{1, 0.3, 0.12}, 0.002, 0.16, 0.03, 0.0};
// The zeros silence the even harmonics, leaving the hollow, reedy tone of odd ones alone.
const Mix::Voice kBuzz{{1, 0, 0.4, 0, 0.25, 0, 0.15, 0, 0.1}, 0.004, 0.5, 0.03, 0.0};

/// A sliding card: a swish, then the card landing on the felt.
Sound dealt(Noise& rng) {
    Mix m(0.26);
    // The squared sine is zero at both ends, so the swish swells and fades without a click. Its
    // tail still sounds when the card lands at 0.15 s.
    m.noise(0.0, 0.17, 0.7, 1200, 3600, 0.9, rng, [](double x) { return std::pow(std::sin(kPi * x), 2); });
    m.click(0.15, 1.0, 1800, 0.006, rng);
    m.thump(0.15, 260, 140, 0.35, 0.014);
    return m.finish();
}

/// A card turned over: a snap, the flutter of the card, and its fall.
Sound flipped(Noise& rng) {
    Mix m(0.15);
    m.click(0.0, 1.0, 3000, 0.004, rng);
    m.noise(0.01, 0.05, 0.3, 2600, 1800, 1.0, rng, [](double x) { return std::sin(kPi * x); });
    m.click(0.062, 0.85, 1600, 0.005, rng);
    m.thump(0.062, 300, 160, 0.3, 0.012);
    return m.finish();
}

/// Clay chips set down on each other: hard, short, bright clacks.
void clack(Mix& m, double t, double amp, Noise& rng) {
    // Each clack is detuned by up to 6%, between 2491 and 2809 Hz, so that repeated chips do not
    // sound identical.
    const double f = 2650 * (1 + 0.06 * rng.next());
    m.ring(t, f, amp, {1, 1.5, 2.09, 2.79}, {0.018, 0.012, 0.009, 0.006}, {1, 0.7, 0.5, 0.3});
    m.click(t, amp * 0.6, 5000, 0.0012, rng);
}

Sound chips(int variant, Noise& rng) {
    Mix m(0.32);
    // Variant 2 has five clacks; any other number gets the four below. The first pair is spelled
    // out so that the element type of the list can be deduced.
    if (variant == 2) {
        for (auto [t, a] : {std::pair{0.0, 0.9}, {0.035, 0.6}, {0.11, 1.0}, {0.14, 0.5}, {0.2, 0.35}})
            clack(m, t, a, rng);
    } else {
        for (auto [t, a] : {std::pair{0.0, 1.0}, {0.055, 0.7}, {0.095, 0.8}, {0.16, 0.45}})
            clack(m, t, a, rng);
    }
    return m.finish();
}

/// Metal coins falling on each other: bell-like partials that ring on.
void coin(Mix& m, double t, double amp, Noise& rng) {
    m.ring(t, rng.between(2100, 3300), amp, {1, 1.58, 2.76, 4.1}, {0.16, 0.11, 0.07, 0.045},
           {1, 0.6, 0.45, 0.3});
    m.click(t, amp * 0.4, 6000, 0.001, rng);
}

Sound coins(Noise& rng) {
    Mix m(0.8);
    // The gaps are uneven, as in a real spill. The longest partial of the last coin would ring
    // past 0.8 s; the buffer cuts it and finish() fades the cut.
    for (double t : {0.0, 0.05, 0.11, 0.15, 0.22, 0.29, 0.34, 0.43}) coin(m, t, rng.between(0.55, 1.0), rng);
    return m.finish();
}

// One note of a tune: start and length in seconds, and a MIDI number. Steps may overlap or share a
// start, which makes a chord.
struct Step {
    double t, len;
    int note;
};

/// A short rising tune, the last note held: a small win.
Sound smallWin(int variant, Noise& rng) {
    Mix m(1.1);
    static const std::vector<Step> tunes[] = {
        {{0.0, 0.09, 72}, {0.09, 0.09, 76}, {0.18, 0.09, 79}, {0.27, 0.55, 84}, {0.27, 0.55, 79}},
        {{0.0, 0.08, 76}, {0.08, 0.08, 79}, {0.16, 0.6, 84}, {0.24, 0.52, 88}},
        {{0.0, 0.07, 72},
         {0.07, 0.07, 74},
         {0.14, 0.07, 76},
         {0.21, 0.07, 79},
         {0.3, 0.55, 84},
         {0.3, 0.55, 88}},
    };
    // Any digit is brought into 1 to 3 before indexing, so 0 plays the first tune and 7 the third.
    for (const Step& s : tunes[std::clamp(variant, 1, 3) - 1]) m.note(s.t, s.len, midi(s.note), 0.5, kBright);
    coin(m, 0.3, 0.25, rng);
    return m.finish();
}

/// A fanfare on brass over a held chord, with coins glittering: a big win.
Sound bigWin(int variant, Noise& rng) {
    Mix m(2.4);
    static const std::vector<Step> calls[] = {
        {{0.0, 0.12, 67}, {0.14, 0.12, 67}, {0.28, 0.12, 67}, {0.42, 1.2, 72}},
        {{0.0, 0.1, 76}, {0.11, 0.1, 79}, {0.22, 0.1, 84}, {0.33, 0.1, 88}, {0.46, 1.2, 84}},
        {{0.0, 0.1, 69}, {0.12, 0.1, 74}, {0.24, 0.1, 78}, {0.36, 0.14, 81}, {0.52, 1.1, 86}},
    };
    static const std::vector<int> chords[] = {{60, 64, 67, 72}, {60, 64, 67, 76}, {62, 66, 69, 74}};
    const int v = std::clamp(variant, 1, 3) - 1;
    double held = 0;
    for (const Step& s : calls[v]) {
        m.note(s.t, s.len, midi(s.note), 0.5, kBrass);
        // After the loop this holds the start of the last note, so the chord and the coins come in
        // with it: 0.42 s in the first call.
        held = s.t;
    }
    for (int n : chords[v]) m.note(held, 1.15, midi(n), 0.22, kBrass);
    for (int k = 0; k < 10; ++k) coin(m, held + 0.1 * k + rng.between(0, 0.06), 0.16, rng);
    return m.finish();
}

/// The tune of a hand won with six cards: a bright call up and down, then the chord.
Sound sixCardWin(Noise& rng) {
    Mix m(1.5);
    const Step tune[] = {{0.0, 0.1, 72}, {0.1, 0.1, 76}, {0.2, 0.1, 79},
                         {0.3, 0.1, 76}, {0.4, 0.1, 79}, {0.5, 0.7, 84}};
    for (const Step& s : tune) m.note(s.t, s.len, midi(s.note), 0.5, kBright);
    // The chord enters under the last melody note, each of its notes at less than half that note's
    // level so the tune stays on top.
    for (int n : {72, 76, 79}) m.note(0.5, 0.7, midi(n), 0.2, kBrass);
    coin(m, 0.5, 0.2, rng);
    coin(m, 0.62, 0.15, rng);
    return m.finish();
}

/// A button tap: a soft, short pop.
Sound tap(Noise& rng) {
    Mix m(0.09);
    m.thump(0.0, 1500, 700, 1.0, 0.014);
    m.click(0.0, 0.25, 4000, 0.0015, rng);
    return m.finish();
}

/// A confirmation: two bell notes going up.
Sound yes() {
    Mix m(0.32);
    m.note(0.0, 0.09, midi(88), 0.6, kBell);
    // Starts just as the first note begins its release, so the two join without a gap.
    m.note(0.09, 0.18, midi(93), 0.6, kBell);
    return m.finish();
}

/// A refused tap: two low buzzing notes going down.
Sound refused() {
    Mix m(0.4);
    m.note(0.0, 0.13, midi(58), 0.5, kBuzz);
    m.note(0.16, 0.19, midi(53), 0.5, kBuzz);
    return m.finish();
}

/// A riffle shuffle: the cards' corners flicking past, faster and then slower, and the bridge.
Sound shuffle(Noise& rng) {
    Mix m(0.92);
    const int flicks = 44;
    for (int k = 0; k < flicks; ++k) {
        const double x = static_cast<double>(k) / flicks;
        // The exponent below 1 draws the flicks closer together: the first gap is about 0.024 s,
        // the last about 0.012 s.
        const double t = 0.04 + 0.6 * std::pow(x, 0.85);
        // The swell peaks near x = 0.38. The min holds the sine at its zero from x = 0.77 on,
        // where it would otherwise turn negative and pull the level below 0.45.
        m.click(t, (0.45 + 0.55 * std::sin(kPi * std::min(1.0, x * 1.3))) * rng.between(0.6, 1.0),
                rng.between(2500, 4500), 0.0016, rng);
    }
    m.noise(0.62, 0.24, 0.5, 1600, 900, 0.8, rng, [](double x) { return std::sin(kPi * x); });
    m.click(0.84, 0.7, 1500, 0.007, rng);
    return m.finish();
}

std::string lowerBase(const std::string& name) {
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept; without a dot, the next
    // line keeps it all too. "a/BigWin2.mp3" becomes "bigwin2".
    std::string b = name.substr(name.find_last_of('/') + 1);
    b = b.substr(0, b.find_last_of('.'));
    std::transform(b.begin(), b.end(), b.begin(), [](unsigned char c) { return std::tolower(c); });
    return b;
}

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

/// The last digit in a name ("bigwin2" -> 2), or 1.
int variantOf(const std::string& b) {
    // Only a single digit is read, so "chips12" gives 2.
    for (auto it = b.rbegin(); it != b.rend(); ++it)
        if (std::isdigit(static_cast<unsigned char>(*it))) return *it - '0';
    return 1;
}

std::string extensionOf(const std::string& path) {
    const auto dot = path.find_last_of('.');
    std::string e = dot == std::string::npos ? "" : path.substr(dot + 1);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
    return e;
}

// Clamping first keeps the result within -32767 to 32767; an out-of-range value would wrap to the
// opposite sign.
int16_t pcm(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)); }

// Writes the low `bytes` bytes of v, lowest first, whatever the byte order of the machine; be()
// does the same highest first.
void le(std::ofstream& o, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

void be(std::ofstream& o, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool writeWav(const Sound& s, const std::string& path) {
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    const uint32_t data = static_cast<uint32_t>(s.samples.size() * 2);
    o.write("RIFF", 4);
    // The 36 bytes are "WAVE" (4), the format chunk with its header (24) and the header of the
    // data chunk (8).
    le(o, 36 + data, 4);
    o.write("WAVEfmt ", 8);
    le(o, 16, 4);
    le(o, 1, 2);  // PCM
    le(o, 1, 2);  // mono
    le(o, static_cast<uint32_t>(s.rate), 4);
    le(o, static_cast<uint32_t>(s.rate * 2), 4);
    le(o, 2, 2);
    le(o, 16, 2);
    o.write("data", 4);
    le(o, data, 4);
    for (float v : s.samples) le(o, static_cast<uint16_t>(pcm(v)), 2);
    // A failed open or write leaves the stream in a failed state that later writes do not clear,
    // so one check here stands for them all.
    return static_cast<bool>(o);
}

bool writeAiff(const Sound& s, const std::string& path) {
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    const uint32_t frames = static_cast<uint32_t>(s.samples.size());
    // The 8 counts the offset and block size fields that precede the samples. Two-byte samples
    // keep the chunk length even, so no padding byte is needed.
    const uint32_t ssnd = 8 + frames * 2;
    o.write("FORM", 4);
    be(o, 4 + (8 + 18) + (8 + ssnd), 4);
    o.write("AIFFCOMM", 8);
    be(o, 18, 4);
    be(o, 1, 2);  // mono
    be(o, frames, 4);
    be(o, 16, 2);
    // The rate as an 80-bit extended float: exponent, then the mantissa with its leading one.
    int exponent = 0;
    // Finds the position of the highest set bit: 15 for 44100, which lies between 32768 and 65536.
    for (uint32_t r = static_cast<uint32_t>(s.rate); r > 1; r >>= 1) ++exponent;
    be(o, 16383 + exponent, 2);
    // Shifts the highest set bit to bit 63, as this format stores the leading one explicitly. For
    // 44100 the shift is 48, and the biased exponent above is 16398.
    const uint64_t mantissa = static_cast<uint64_t>(s.rate) << (63 - exponent);
    be(o, static_cast<uint32_t>(mantissa >> 32), 4);
    be(o, static_cast<uint32_t>(mantissa & 0xffffffffu), 4);
    o.write("SSND", 4);
    be(o, ssnd, 4);
    be(o, 0, 4);  // offset
    be(o, 0, 4);  // block size
    for (float v : s.samples) be(o, static_cast<uint16_t>(pcm(v)), 2);
    return static_cast<bool>(o);
}

#ifdef HT_HAVE_LAME
bool writeMp3(const Sound& s, const std::string& path, std::string& error) {
    lame_global_flags* gf = lame_init();
    if (!gf) {
        error = "the MP3 encoder did not start";
        return false;
    }
    lame_set_num_channels(gf, 1);
    lame_set_in_samplerate(gf, s.rate);
    lame_set_out_samplerate(gf, s.rate);
    lame_set_mode(gf, MONO);
    lame_set_VBR(gf, vbr_default);
    lame_set_VBR_quality(gf, 2);
    lame_set_quality(gf, 2);
    // With automatic ID3 tags off, the output starts with the encoder's own first frame, which is
    // the place the tag frame is copied to below.
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        error = "the MP3 encoder refused its settings";
        return false;
    }
    const int n = static_cast<int>(s.samples.size());
    // LAME's worst case for one call is 1.25 bytes a sample plus 7200; the rest leaves room for
    // the flush.
    std::vector<unsigned char> out(static_cast<size_t>(n) * 5 / 4 + 7200 + 16384);
    int size = lame_encode_buffer_ieee_float(gf, s.samples.data(), s.samples.data(), n, out.data(),
                                             static_cast<int>(out.size()));
    if (size >= 0) {
        const int tail = lame_encode_flush(gf, out.data() + size, static_cast<int>(out.size()) - size);
        // A negative flush result replaces the size, so one test below catches failure of either
        // step.
        size = tail < 0 ? tail : size + tail;
    }
    if (size < 0) {
        lame_close(gf);
        error = "the MP3 encoder failed (" + std::to_string(size) + ")";
        return false;
    }
    // The first frame was kept for the tag that tells decoders the encoder's delay and padding.
    unsigned char tag[2880];
    // Asked for after the flush, when the totals are final, and before lame_close() frees the
    // encoder.
    const size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= static_cast<size_t>(size)) std::copy(tag, tag + tagSize, out.begin());
    lame_close(gf);
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(out.data()), size);
    if (!o) error = "cannot write";
    return static_cast<bool>(o);
}
#endif

}  // namespace

// Always fills `out`: an unrecognised name gets the button tap and a false result, so the caller
// can both use the sound and report the name.
bool synthesise(const std::string& name, Sound& out) {
    const std::string b = lowerBase(name);
    uint32_t seed = 2166136261u;
    // An FNV-1a hash of the base name, so the folder, extension and letter case do not alter the
    // sound.
    for (unsigned char c : b) seed = (seed ^ c) * 16777619u;
    Noise rng(seed);
    bool known = true;
    // The first match wins, so order matters: "bigwin" and "smallwin" must be tested before the
    // plain "win" they contain, and a name with both "chip" and "win" gets chips.
    if (has(b, "shuffl"))
        out = shuffle(rng);
    else if (has(b, "flip"))
        out = flipped(rng);
    else if (has(b, "deal"))
        out = dealt(rng);
    else if (has(b, "chip"))
        out = chips(variantOf(b), rng);
    else if (has(b, "notenough") || has(b, "refuse"))
        out = refused();
    else if (has(b, "coin"))
        out = coins(rng);
    else if (has(b, "bigwin"))
        out = bigWin(variantOf(b), rng);
    else if (has(b, "smallwin"))
        out = smallWin(variantOf(b), rng);
    else if (has(b, "winner") || has(b, "win"))
        out = sixCardWin(rng);
    else if (has(b, "yes"))
        out = yes();
    else {
        known = has(b, "menu") || has(b, "tap") || has(b, "click");
        out = tap(rng);
    }
    return known;
}

// Must accept the same extensions as writeSound(), so a new format has to be added to both.
bool canWriteSound(const std::string& path) {
    const std::string e = extensionOf(path);
#ifdef HT_HAVE_LAME
    if (e == "mp3") return true;
#endif
    return e == "wav" || e == "aiff" || e == "aif";
}

bool writeSound(const Sound& sound, const std::string& path, std::string& error) {
    const std::string e = extensionOf(path);
    bool ok = false;
    if (e == "wav") {
        ok = writeWav(sound, path);
    } else if (e == "aiff" || e == "aif") {
        ok = writeAiff(sound, path);
#ifdef HT_HAVE_LAME
    } else if (e == "mp3") {
        // Returns directly because writeMp3() sets its own message, which the general one below
        // would overwrite.
        return writeMp3(sound, path, error);
#endif
    } else {
        error = "no encoder for ." + e + " in this build";
        return false;
    }
    if (!ok) error = "cannot write";
    return ok;
}

}  // namespace gen
