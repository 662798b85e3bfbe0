#include "app/ReplayRecorder.h"

#include <zlib.h>

#include "platform/core/World.h"

bool ReplayRecorder::Open(const std::filesystem::path& file, const ReplayRecord& header,
                          std::string& error) {
    out = gzopen(file.c_str(), "wb6");
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    Write(header.Header());
    return true;
}

ReplayRecorder::~ReplayRecorder() {
    if (out) {
        gzclose(static_cast<gzFile>(out));
    }
}

std::uint64_t ReplayRecorder::Frame() const {
    return watched ? watched->Clock().frameCount : 0;
}

void ReplayRecorder::OnSample(const engine::InputSample& sample) {
    if (!wroteSample || !(sample == last)) {
        Write(ReplayRecord::SampleLine(samples, wroteSample ? &last : nullptr, sample), false);
        last = sample;
        wroteSample = true;
    }
    ++samples;
}

void ReplayRecorder::Command(const nlohmann::ordered_json& command) {
    Write({{"f", Frame()}, {"cmd", command}});
}

void ReplayRecorder::Check(const StateHash& hash) {
    Write(ReplayRecord::CheckLine(Frame(), hash));
}

void ReplayRecorder::End() {
    Write({{"f", Frame()}, {"end", true}});
}

void ReplayRecorder::Write(const nlohmann::ordered_json& line, bool flushNow) {
    if (!out) {
        return;
    }
    const std::string text = line.dump() + "\n";
    gzFile file = static_cast<gzFile>(out);
    gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
    // Input changes are flushed once a game second at most: a write a frame would cost more
    // than the recording may, and a kill loses a second of input at most.
    if (flushNow || Frame() >= flushedAt + FLUSH_FRAMES) {
        gzflush(file, Z_SYNC_FLUSH);
        flushedAt = Frame();
    }
}
