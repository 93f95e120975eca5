// Films through FFmpeg: any container and codec it reads. The stream list, the video
// decoder and each audio reader have their own demuxer, so reading one never skips
// packets of another. Audio comes out as 22050 Hz 16-bit stereo whatever the film holds.
// Without FFmpeg no film opens.
#include "platform/film.h"

#ifdef QUIL_HAVE_FFMPEG

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

#include "platform/files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// Every audio stream is described and delivered at this rate, whatever rate the source uses.
constexpr int filmAudioRate = 22050;
// 22050 samples is one second of output.
constexpr int32_t convenientSamples = 22050;  // a read of "as many as convenient"

struct AudioReader;

}  // namespace

// The film's own demuxer only serves the stream descriptions; the video decoder and each audio
// reader reopen hostPath.
struct PlatFilm {
    char hostPath[1024];
    AVFormatContext* format;
    // Streams described: at most PLAT_FILM_MAX_STREAMS, even when the container holds more.
    int count;
    PlatFilmStreamInfo info[PLAT_FILM_MAX_STREAMS];
    int64_t firstPts[PLAT_FILM_MAX_STREAMS];  // stream start in its own time base
    // Opened on the first read of each audio stream and closed with the film; null until then.
    AudioReader* audio[PLAT_FILM_MAX_STREAMS];
};

// Decodes one video stream forward from its own demuxer; a picture decoded past the requested
// frame waits in ahead for a later call.
struct PlatFilmDecoder {
    AVFormatContext* format;
    AVCodecContext* codec;
    SwsContext* scaler;
    AVPacket* packet;
    AVFrame* ahead;      // decoded, not yet shown
    int32_t aheadFrame;  // its frame number, -1 none
    int stream;
    AVRational timeBase;
    AVRational frameTime;  // one frame in seconds: scale / rate
    int64_t firstPts;
    int32_t length;
    int32_t lastFrame;  // frame now in `image`, -1 none
    int32_t counter;    // frames decoded since the last seek (for frames without time)
    bool draining, ended;
    int width, height, bitsPerPixel, stride;
    AVPixelFormat target;
    // The scaler writes topDown; image holds the same rows flipped, and it is image that callers
    // receive.
    std::vector<uint8_t> image;  // bottom-up
    std::vector<uint8_t> topDown;
};

namespace {

// Decodes one audio stream forward and keeps the converted samples from sample first on; a read
// before first rewinds the stream to its start.
struct AudioReader {
    AVFormatContext* format;
    AVCodecContext* codec;
    SwrContext* resampler;
    AVPacket* packet;
    AVFrame* frame;
    int stream;
    bool draining, ended;
    bool mono;
    // What the resampler was made for; a frame of another format gets a new one.
    int inFormat, inRate;
    AVChannelLayout inLayout;
    std::vector<int16_t> samples;  // interleaved stereo from sample `first`
    // Sample number of samples[0]; each sample takes two int16 values in samples.
    int64_t first;
};

// Silences FFmpeg's logging on the first film opened in the process.
void Quiet() {
    static bool done = false;
    if (!done) av_log_set_level(AV_LOG_QUIET);
    done = true;
}

// Opens and probes a file; on either failure the context is closed and nullptr returned.
AVFormatContext* OpenFormat(const char* hostPath) {
    AVFormatContext* f = nullptr;
    if (avformat_open_input(&f, hostPath, nullptr, nullptr) < 0) return nullptr;
    if (avformat_find_stream_info(f, nullptr) < 0) {
        avformat_close_input(&f);
        return nullptr;
    }
    return f;
}

AVCodecContext* OpenCodec(AVStream* st) {
    const AVCodec* c = avcodec_find_decoder(st->codecpar->codec_id);
    if (!c) return nullptr;
    AVCodecContext* ctx = avcodec_alloc_context3(c);
    if (!ctx) return nullptr;
    // Decoding runs on the calling thread only.
    ctx->thread_count = 1;
    if (avcodec_parameters_to_context(ctx, st->codecpar) < 0 ||
        avcodec_open2(ctx, c, nullptr) < 0) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    return ctx;
}

// Negative values become 0 and values above INT32_MAX become INT32_MAX.
int32_t Clamp32(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, 0, INT32_MAX));
}

// The frame time of a video stream: its frame rate when known, else its time base.
AVRational FrameTime(const AVStream* st) {
    AVRational r = st->avg_frame_rate;
    if (r.num <= 0 || r.den <= 0) r = st->r_frame_rate;
    // A rate of 25/1 gives a frame time of 1/25 s; with no rate the time base stands in, one tick
    // per frame.
    if (r.num > 0 && r.den > 0) return AVRational{r.den, r.num};
    return st->time_base;
}

void DescribeStream(PlatFilm* film, int i) {
    AVStream* st = film->format->streams[i];
    PlatFilmStreamInfo& info = film->info[i];
    info = PlatFilmStreamInfo{};
    // A missing start time is taken as 0; frame numbers and seeks are counted from this point.
    int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    film->firstPts[i] = start;
    AVRational tb = st->time_base;
    int64_t duration = st->duration;
    // Without a stream duration, the container's duration (in AV_TIME_BASE units) is rescaled into
    // the stream's time base.
    if (duration == AV_NOPTS_VALUE && film->format->duration != AV_NOPTS_VALUE)
        duration = av_rescale_q(film->format->duration, AV_TIME_BASE_Q, tb);
    const AVCodecParameters* par = st->codecpar;
    if (par->codec_type == AVMEDIA_TYPE_VIDEO && par->width > 0 && par->height > 0) {
        AVRational ft = FrameTime(st);
        info.kind = fkVideo;
        // Rate and scale are the frame time turned over: 1/25 s gives rate 25, scale 1.
        info.rate = uint32_t(ft.den);
        info.scale = uint32_t(ft.num);
        info.width = par->width;
        info.height = par->height;
        int64_t frames = st->nb_frames;
        // The frame count comes from the container when given, else duration over frame time: 10 s
        // at 25 frames a second gives 250.
        if (frames <= 0 && duration != AV_NOPTS_VALUE && duration > 0)
            frames = av_rescale_q(duration, tb, ft);
        info.length = Clamp32(frames);
    } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
        info.kind = fkAudio;
        info.rate = filmAudioRate;
        info.scale = 1;
        // Audio length counts output samples at 22050 Hz, so a 2-second stream gives 44100
        // whatever its source rate; an unknown duration leaves length 0.
        if (duration != AV_NOPTS_VALUE && duration > 0)
            info.length = Clamp32(av_rescale_q(duration, tb, AVRational{1, filmAudioRate}));
    } else {
        info.kind = fkOther;
    }
}

bool Valid(const PlatFilm* film, int stream) {
    return film && stream >= 0 && stream < film->count;
}

// ---- Audio

void CloseAudio(AudioReader* a) {
    // Takes null and partly opened readers, since each free call accepts a null field.
    if (!a) return;
    av_frame_free(&a->frame);
    av_packet_free(&a->packet);
    swr_free(&a->resampler);
    av_channel_layout_uninit(&a->inLayout);
    avcodec_free_context(&a->codec);
    avformat_close_input(&a->format);
    delete a;
}

constexpr int maxAudioRate = 768000;
constexpr int maxAudioChannels = 64;

// A resampler from the given input to 22050 Hz 16-bit (stereo, or mono for one channel).
bool MakeResampler(AudioReader* a, int format, int rate, const AVChannelLayout& layout) {
    swr_free(&a->resampler);
    av_channel_layout_uninit(&a->inLayout);
    // A bad sample format, a rate above 768000 Hz or more than 64 channels is refused; the old
    // resampler is already freed, so a later Convert fails.
    if (format < 0 || rate <= 0 || rate > maxAudioRate || layout.nb_channels > maxAudioChannels)
        return false;
    AVChannelLayout in{};
    // A layout with no channel order or no channels gets the default layout for its count, mono at
    // least.
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC || layout.nb_channels <= 0)
        av_channel_layout_default(&in, std::max(1, layout.nb_channels));
    else if (av_channel_layout_copy(&in, &layout) < 0)
        return false;
    // Mono is resampled as mono and copied to both sides at full level.
    a->mono = in.nb_channels == 1;
    AVChannelLayout out = a->mono ? AVChannelLayout(AV_CHANNEL_LAYOUT_MONO)
                                  : AVChannelLayout(AV_CHANNEL_LAYOUT_STEREO);
    int r = swr_alloc_set_opts2(&a->resampler, &out, AV_SAMPLE_FMT_S16, filmAudioRate, &in,
                                AVSampleFormat(format), rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    // The frame's own layout, not the defaulted one, is kept so that SameInput compares against
    // what frames carry.
    if (r < 0 || swr_init(a->resampler) < 0 || av_channel_layout_copy(&a->inLayout, &layout) < 0)
        return false;
    a->inFormat = format;
    a->inRate = rate;
    return true;
}

bool MakeResampler(AudioReader* a) {
    return MakeResampler(a, a->codec->sample_fmt, a->codec->sample_rate, a->codec->ch_layout);
}

// Whether a decoded frame is in the format the resampler reads.
bool SameInput(const AudioReader* a, const AVFrame* in) {
    // Any change of sample format, rate or channel layout between frames makes Convert build a new
    // resampler.
    return a->resampler && in->format == a->inFormat && in->sample_rate == a->inRate &&
           av_channel_layout_compare(&in->ch_layout, &a->inLayout) == 0;
}

AudioReader* OpenAudio(PlatFilm* film, int stream) {
    AudioReader* a = new (std::nothrow) AudioReader{};
    if (!a) return nullptr;
    a->stream = stream;
    a->format = OpenFormat(film->hostPath);
    // The stream index is the one from the film's demuxer, so the reopened file must hold at least
    // that many streams.
    bool ok = a->format && int(a->format->nb_streams) > stream;
    if (ok) a->codec = OpenCodec(a->format->streams[stream]);
    ok = ok && a->codec;
    ok = ok && (a->packet = av_packet_alloc()) && (a->frame = av_frame_alloc());
    ok = ok && MakeResampler(a);
    if (!ok) {
        CloseAudio(a);
        return nullptr;
    }
    return a;
}

// Seeks to the start by timestamp, else to byte 0, then drops the stored samples and rebuilds the
// resampler so nothing from the old position carries over.
bool Rewind(AudioReader* a) {
    if (av_seek_frame(a->format, a->stream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(a->format, -1, 0, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_BYTE) < 0)
        return false;
    avcodec_flush_buffers(a->codec);
    a->samples.clear();
    a->first = 0;
    a->draining = a->ended = false;
    return MakeResampler(a);
}

// Appends converted samples of one input frame (or the resampler's tail with none). A frame
// in another format than the one before (channels, rate, sample type) first ends the old
// resampler's output and gets a new resampler.
bool Convert(AudioReader* a, const AVFrame* in) {
    // The old resampler's buffered tail is flushed into samples before the switch, so no audio is
    // lost at a format change.
    if (in && !SameInput(a, in)) {
        if (a->resampler && !Convert(a, nullptr)) return false;
        if (!MakeResampler(a, in->format, in->sample_rate, in->ch_layout)) return false;
    }
    if (!a->resampler) return false;
    int inCount = in ? in->nb_samples : 0;
    // An upper bound on the output for inCount input samples; 0 means nothing is buffered and
    // there is nothing to do.
    int room = swr_get_out_samples(a->resampler, inCount);
    if (room < 0) return false;
    if (room == 0) return true;
    size_t at = a->samples.size();
    // Two int16 slots per sample; the vector is trimmed afterwards to what swr_convert produced.
    a->samples.resize(at + size_t(room) * 2);
    int16_t* base = a->samples.data() + at;
    uint8_t* out = reinterpret_cast<uint8_t*>(base);
    int n = swr_convert(a->resampler, &out, room,
                        in ? const_cast<const uint8_t**>(in->extended_data) : nullptr, inCount);
    n = std::max(n, 0);
    if (a->mono)
        for (int i = n - 1; i >= 0; --i) base[2 * i] = base[2 * i + 1] = base[i];
    a->samples.resize(at + size_t(n) * 2);
    return n >= 0;
}

// Decodes a little more audio; false when no more comes.
bool DecodeMoreAudio(AudioReader* a) {
    while (!a->ended) {
        // Frames already decoded are taken first; a packet is read only when the decoder asks for
        // input.
        int r = avcodec_receive_frame(a->codec, a->frame);
        if (r == 0) {
            bool ok = Convert(a, a->frame);
            av_frame_unref(a->frame);
            if (!ok) a->ended = true;
            return ok;
        }
        // End of stream or a decoding error ends the reader after flushing the resampler's tail;
        // true is returned because that tail may have added samples.
        if (r == AVERROR_EOF || (r != AVERROR(EAGAIN))) {
            Convert(a, nullptr);
            a->ended = true;
            return true;
        }
        if (a->draining) {
            a->ended = true;
            return false;
        }
        // A failed read, end of file included, starts draining; the loop then collects the frames
        // still inside the decoder.
        r = av_read_frame(a->format, a->packet);
        if (r < 0) {
            a->draining = true;
            avcodec_send_packet(a->codec, nullptr);
            continue;
        }
        // Packets of other streams are dropped, since this demuxer serves only this reader.
        if (a->packet->stream_index == a->stream) avcodec_send_packet(a->codec, a->packet);
        av_packet_unref(a->packet);
    }
    return false;
}

// ---- Video

bool TargetFormat(int bits, uint32_t r, uint32_t g, uint32_t b, AVPixelFormat* out) {
    // The masks map to little-endian FFmpeg formats: 5-6-5 is RGB565LE, and 24 bits with red in
    // the high byte is BGR24, stored blue, green, red.
    if (bits == 16 && r == 0xF800 && g == 0x07E0 && b == 0x001F)
        *out = AV_PIX_FMT_RGB565LE;
    else if (bits == 16 && r == 0x7C00 && g == 0x03E0 && b == 0x001F)
        *out = AV_PIX_FMT_RGB555LE;
    else if (bits == 24 && r == 0xFF0000 && g == 0xFF00 && b == 0xFF)
        *out = AV_PIX_FMT_BGR24;
    else if (bits == 32 && r == 0xFF0000 && g == 0xFF00 && b == 0xFF)
        *out = AV_PIX_FMT_BGR0;
    else
        return false;
    return true;
}

// Frame number from the best timestamp: pts 2000 with firstPts 0, time base 1/1000 and frame time
// 1/25 gives 2000 ms over 40 ms, frame 50; frames without time take the running counter.
int32_t FrameNumber(PlatFilmDecoder* d, const AVFrame* f) {
    int64_t pts = f->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = f->pts;
    if (pts == AV_NOPTS_VALUE) return d->counter;
    int64_t n = av_rescale_q_rnd(pts - d->firstPts, d->timeBase, d->frameTime,
                                 AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
    return int32_t(std::clamp<int64_t>(n, 0, INT32_MAX));
}

// Decodes the next picture into d->ahead; false at the end of the stream.
bool DecodeNextPicture(PlatFilmDecoder* d) {
    while (!d->ended) {
        int r = avcodec_receive_frame(d->codec, d->ahead);
        if (r == 0) {
            d->aheadFrame = FrameNumber(d, d->ahead);
            ++d->counter;
            return true;
        }
        // An error other than a request for input, or such a request while draining, ends the
        // stream.
        if (r != AVERROR(EAGAIN) || d->draining) {
            d->ended = true;
            return false;
        }
        r = av_read_frame(d->format, d->packet);
        if (r < 0) {
            d->draining = true;
            avcodec_send_packet(d->codec, nullptr);
            continue;
        }
        if (d->packet->stream_index == d->stream) avcodec_send_packet(d->codec, d->packet);
        av_packet_unref(d->packet);
    }
    return false;
}

// Converts d->ahead into the bottom-up image.
bool TakePicture(PlatFilmDecoder* d) {
    AVFrame* f = d->ahead;
    if (f->width <= 0 || f->height <= 0 || f->format < 0) return false;
    // The cached scaler is rebuilt only when the frame's size or format changes; point sampling
    // scales to the stream's described size.
    d->scaler =
        sws_getCachedContext(d->scaler, f->width, f->height, AVPixelFormat(f->format), d->width,
                             d->height, d->target, SWS_POINT, nullptr, nullptr, nullptr);
    if (!d->scaler) return false;
    uint8_t* dst[4] = {d->topDown.data(), nullptr, nullptr, nullptr};
    int lines[4] = {d->stride, 0, 0, 0};
    // All d->height rows must come out, else the picture is refused.
    if (sws_scale(d->scaler, f->data, f->linesize, 0, f->height, dst, lines) != d->height)
        return false;
    // Row 0 of topDown becomes the last row of image: with height 3, topDown rows 0, 1, 2 go to
    // image rows 2, 1, 0.
    for (int y = 0; y < d->height; ++y)
        std::memcpy(&d->image[size_t(d->height - 1 - y) * d->stride],
                    &d->topDown[size_t(y) * d->stride], size_t(d->stride));
    d->lastFrame = d->aheadFrame;
    d->aheadFrame = -1;
    av_frame_unref(f);
    return true;
}

bool SeekStart(PlatFilmDecoder* d, int32_t frame) {
    // Frame 50 at 1/25 s with time base 1/1000 and firstPts 0 gives ts 2000; the backward seek
    // lands on a key frame at or before it, and decoding then walks forward.
    int64_t ts = d->firstPts + av_rescale_q(frame, d->frameTime, d->timeBase);
    if (av_seek_frame(d->format, d->stream, ts, AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(d->format, d->stream, d->firstPts, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(d->codec);
    av_frame_unref(d->ahead);
    d->aheadFrame = -1;
    d->lastFrame = -1;
    // The counter restarts because frames without timestamps are numbered from the seek point.
    d->counter = 0;
    d->draining = d->ended = false;
    return true;
}

PlatFilmPicture Picture(const PlatFilmDecoder* d) {
    return PlatFilmPicture{d->image.data(), d->width,  d->height,
                           d->bitsPerPixel, d->stride, uint32_t(d->image.size())};
}

}  // namespace

PlatResult PlatFilmOpen(const char* gamePath, PlatFilm** out) {
    if (!out) return prInvalidArgs;
    *out = nullptr;
    Quiet();
    PlatFilm* film = new (std::nothrow) PlatFilm{};
    if (!film) return prOutOfMemory;
    // The path must map and name an existing file; a folder or a missing file gives prNotFound.
    if (!gamePath || !PlatMapPath(gamePath, film->hostPath, sizeof film->hostPath) ||
        !PlatFileExists(gamePath)) {
        delete film;
        return prNotFound;
    }
    film->format = OpenFormat(film->hostPath);
    if (!film->format) {
        delete film;
        return prGeneric;
    }
    film->count = std::min<int>(int(film->format->nb_streams), PLAT_FILM_MAX_STREAMS);
    for (int i = 0; i < film->count; ++i) DescribeStream(film, i);
    *out = film;
    return prOk;
}

void PlatFilmClose(PlatFilm* film) {
    if (!film) return;
    // Readers never opened are null, which CloseAudio accepts.
    for (AudioReader* a : film->audio) CloseAudio(a);
    avformat_close_input(&film->format);
    delete film;
}

int PlatFilmStreamCount(PlatFilm* film) {
    return film ? film->count : 0;
}

PlatResult PlatFilmGetStreamInfo(PlatFilm* film, int stream, PlatFilmStreamInfo* out) {
    if (!Valid(film, stream) || !out) return prInvalidArgs;
    *out = film->info[stream];
    return prOk;
}

int32_t PlatFilmSampleToTime(PlatFilm* film, int stream, int32_t sample) {
    if (!Valid(film, stream) || film->info[stream].rate == 0) return -1;
    const PlatFilmStreamInfo& s = film->info[stream];
    return int32_t(std::clamp<int64_t>(av_rescale(sample, int64_t(s.scale) * 1000, s.rate),
                                       INT32_MIN, INT32_MAX));
}

int32_t PlatFilmTimeToSample(PlatFilm* film, int stream, int32_t ms) {
    if (!Valid(film, stream) || film->info[stream].scale == 0) return -1;
    const PlatFilmStreamInfo& s = film->info[stream];
    int64_t n = av_rescale_rnd(ms, s.rate, int64_t(s.scale) * 1000, AV_ROUND_DOWN);
    if (ms < 0) n = -av_rescale_rnd(-int64_t(ms), s.rate, int64_t(s.scale) * 1000, AV_ROUND_UP);
    return int32_t(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

PlatResult PlatFilmOpenDecoder(PlatFilm* film, int stream, int bitsPerPixel, uint32_t redMask,
                               uint32_t greenMask, uint32_t blueMask, PlatFilmDecoder** out) {
    if (!out) return prInvalidArgs;
    *out = nullptr;
    if (!Valid(film, stream) || film->info[stream].kind != fkVideo) return prInvalidArgs;
    AVPixelFormat target;
    if (!TargetFormat(bitsPerPixel, redMask, greenMask, blueMask, &target)) return prNotSupported;
    const PlatFilmStreamInfo& info = film->info[stream];
    // Pictures wider or taller than 4096 pixels are refused.
    if (info.width > 4096 || info.height > 4096) return prNotSupported;
    PlatFilmDecoder* d = new (std::nothrow) PlatFilmDecoder{};
    if (!d) return prOutOfMemory;
    d->stream = stream;
    d->target = target;
    d->width = info.width;
    d->height = info.height;
    d->bitsPerPixel = bitsPerPixel;
    // Rows are rounded up to whole 32-bit words: width 101 at 24 bits is 303 bytes, padded to 304.
    d->stride = (info.width * bitsPerPixel + 31) / 32 * 4;
    d->length = info.length;
    d->firstPts = film->firstPts[stream];
    d->lastFrame = d->aheadFrame = -1;
    d->format = OpenFormat(film->hostPath);
    bool ok = d->format && int(d->format->nb_streams) > stream;
    if (ok) {
        AVStream* st = d->format->streams[stream];
        d->timeBase = st->time_base;
        d->frameTime = FrameTime(st);
        d->codec = OpenCodec(st);
    }
    ok = ok && d->codec && (d->packet = av_packet_alloc()) && (d->ahead = av_frame_alloc());
    if (ok) {
        size_t bytes = size_t(d->stride) * size_t(d->height);
        d->image.assign(bytes, 0);
        d->topDown.assign(bytes, 0);
    }
    if (!ok) {
        PlatFilmCloseDecoder(d);
        return prGeneric;
    }
    *out = d;
    return prOk;
}

PlatResult PlatFilmGetFrame(PlatFilmDecoder* d, int32_t frame, PlatFilmPicture* out) {
    if (!d || !out) return prInvalidArgs;
    *out = PlatFilmPicture{};
    // Frames at or past the described length are refused, even when the file holds more.
    if (frame < 0 || frame >= d->length) return prNotFound;
    // Asking for the current frame again returns it without decoding.
    if (frame == d->lastFrame) {
        *out = Picture(d);
        return prOk;
    }
    // A request behind the current frame seeks; one ahead of it decodes on from where the decoder
    // stands.
    if (frame < d->lastFrame && !SeekStart(d, frame)) return prGeneric;
    for (;;) {
        if (d->aheadFrame < 0 && !DecodeNextPicture(d)) break;
        // The next picture lies past the request, so it stays in ahead for a later call.
        if (d->aheadFrame > frame) {
            if (d->lastFrame >= 0) break;           // a gap: the previous picture stands
            if (!TakePicture(d)) return prGeneric;  // the first picture comes late
            break;
        }
        if (!TakePicture(d)) return prGeneric;
        if (d->lastFrame == frame) break;
    }
    // No picture was ever taken, as when the stream ends before its first one.
    if (d->lastFrame < 0) return prNotFound;
    *out = Picture(d);
    return prOk;
}

void PlatFilmCloseDecoder(PlatFilmDecoder* d) {
    if (!d) return;
    sws_freeContext(d->scaler);
    av_frame_free(&d->ahead);
    av_packet_free(&d->packet);
    avcodec_free_context(&d->codec);
    avformat_close_input(&d->format);
    delete d;
}

PlatResult PlatFilmReadAudio(PlatFilm* film, int stream, int32_t firstSample, int32_t count,
                             void* buf, uint32_t bufBytes, int32_t* bytesRead,
                             int32_t* samplesRead) {
    if (bytesRead) *bytesRead = 0;
    if (samplesRead) *samplesRead = 0;
    if (!Valid(film, stream) || film->info[stream].kind != fkAudio || !buf || firstSample < 0)
        return prInvalidArgs;
    // The reader is kept in the film per stream, so consecutive reads continue where decoding
    // stopped.
    AudioReader*& a = film->audio[stream];
    if (!a && !(a = OpenAudio(film, stream))) return prGeneric;
    // A read earlier than the stored samples rewinds and decodes again from the start.
    if (firstSample < a->first && !Rewind(a)) return prGeneric;
    int64_t want = count < 0 ? convenientSamples : count;
    // The request is cut to whole 4-byte samples in the buffer: bufBytes 1000 allows 250.
    want = std::min<int64_t>(want, bufBytes / 4);
    int64_t end = int64_t(firstSample) + want;
    // Decoding goes on until the store reaches sample end or the stream runs out.
    while (a->first + int64_t(a->samples.size() / 2) < end && DecodeMoreAudio(a)) {
        // Drop what lies before the request as it comes, so the store stays small.
        int64_t drop = std::min<int64_t>(firstSample - a->first, int64_t(a->samples.size() / 2));
        if (drop > 0) {
            a->samples.erase(a->samples.begin(), a->samples.begin() + drop * 2);
            a->first += drop;
        }
    }
    // Drops what still lies before firstSample once decoding has stopped.
    int64_t drop = std::min<int64_t>(firstSample - a->first, int64_t(a->samples.size() / 2));
    if (drop > 0) {
        a->samples.erase(a->samples.begin(), a->samples.begin() + drop * 2);
        a->first += drop;
    }
    // When the stream ended before firstSample, first stays below it and nothing is returned.
    int64_t have = a->first == firstSample ? int64_t(a->samples.size() / 2) : 0;
    int64_t n = std::min(have, want);
    if (n > 0) std::memcpy(buf, a->samples.data(), size_t(n) * 4);
    if (bytesRead) *bytesRead = int32_t(n * 4);
    if (samplesRead) *samplesRead = int32_t(n);
    // A short read is still prOk; prNotFound comes only when nothing is read and the stream has
    // ended.
    if (n == 0 && a->ended) return prNotFound;
    return prOk;
}

#else  // no FFmpeg: no film opens

// Without FFmpeg each call reports no support or an empty result, clearing its outputs where
// given.
PlatResult PlatFilmOpen(const char*, PlatFilm** out) {
    if (out) *out = nullptr;
    return prNotSupported;
}
void PlatFilmClose(PlatFilm*) {}
int PlatFilmStreamCount(PlatFilm*) {
    return 0;
}
PlatResult PlatFilmGetStreamInfo(PlatFilm*, int, PlatFilmStreamInfo*) {
    return prNotSupported;
}
int32_t PlatFilmSampleToTime(PlatFilm*, int, int32_t) {
    return -1;
}
int32_t PlatFilmTimeToSample(PlatFilm*, int, int32_t) {
    return -1;
}
PlatResult PlatFilmOpenDecoder(PlatFilm*, int, int, uint32_t, uint32_t, uint32_t,
                               PlatFilmDecoder** out) {
    if (out) *out = nullptr;
    return prNotSupported;
}
PlatResult PlatFilmGetFrame(PlatFilmDecoder*, int32_t, PlatFilmPicture* out) {
    if (out) *out = PlatFilmPicture{};
    return prNotSupported;
}
void PlatFilmCloseDecoder(PlatFilmDecoder*) {}
PlatResult PlatFilmReadAudio(PlatFilm*, int, int32_t, int32_t, void*, uint32_t, int32_t* bytesRead,
                             int32_t* samplesRead) {
    if (bytesRead) *bytesRead = 0;
    if (samplesRead) *samplesRead = 0;
    return prNotSupported;
}

#endif
