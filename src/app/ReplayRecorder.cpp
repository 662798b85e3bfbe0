#include "app/ReplayRecorder.h"

#include <zlib.h>

#include "platform/core/World.h"

bool ReplayRecorder::Open(const std::filesystem::path& file, const ReplayRecord& header,
                          std::string& error) {
    // Level 2: a dragging finger costs half a microsecond a frame and under 1 MB a game hour;
    // the stronger levels cost twice the time for a tenth less.
    out = gzopen(file.c_str(), "wb2");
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
        line.clear();
        ReplayRecord::AppendSampleLine(line, samples - lastWritten, wroteSample ? &last : nullptr,
                                       sample);
        WriteText(line, false);
        last = sample;
        lastWritten = samples;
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

void ReplayRecorder::Write(const nlohmann::ordered_json& json) {
    WriteText(json.dump() + "\n", true);
}

void ReplayRecorder::WriteText(const std::string& text, bool flushNow) {
    if (!out) {
        return;
    }
    gzFile file = static_cast<gzFile>(out);
    gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
    // Input changes are flushed once a game second (a frame's sample each) at most: a flush a
    // frame would cost more than the recording may, and a kill loses a second of input at most.
    if (flushNow || samples >= flushedAt + FLUSH_SAMPLES) {
        gzflush(file, Z_SYNC_FLUSH);
        flushedAt = samples;
    }
}
