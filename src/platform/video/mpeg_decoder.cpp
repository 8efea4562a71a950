#include "platform/video/mpeg_decoder.h"

#include "platform/video/video_libraries.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {
constexpr int kIoBufferSize = 4096;

// The bytes being read and the read position, behind FFmpeg's I/O callbacks.
struct MemoryStream {
    const uint8_t* data = nullptr;
    int64_t size = 0;
    int64_t pos = 0;
};

int ReadPacket(void* opaque, uint8_t* buffer, int wanted)
{
    auto* stream = static_cast<MemoryStream*>(opaque);
    const int64_t left = stream->size - stream->pos;
    if (left <= 0)
        return AVERROR_EOF;
    const int count = static_cast<int>(left < wanted ? left : wanted);
    std::memcpy(buffer, stream->data + stream->pos, static_cast<size_t>(count));
    stream->pos += count;
    return count;
}

int64_t Seek(void* opaque, int64_t offset, int whence)
{
    auto* stream = static_cast<MemoryStream*>(opaque);
    int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return stream->size;
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = stream->pos + offset;
            break;
        case SEEK_END:
            target = stream->size + offset;
            break;
        default:
            return -1;
    }
    if (target < 0 || target > stream->size)
        return -1;
    stream->pos = target;
    return target;
}
}  // namespace

struct MpegDecoder::Impl {
    MemoryStream memory;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* picture = nullptr;  // the last decoded picture
    AVFrame* next = nullptr;
    SwsContext* scaler = nullptr;
    // The scaler's own output, with room to spare: its wide writes run past the end of a line, and
    // of the picture, by up to a few dozen bytes for a small picture.
    std::vector<uint8_t> scaled;
    int stream = -1;
    bool draining = false;

    ~Impl()
    {
        VideoLib().sws_freeContext(scaler);
        VideoLib().av_frame_free(&next);
        VideoLib().av_frame_free(&picture);
        VideoLib().av_packet_free(&packet);
        VideoLib().avcodec_free_context(&codec);
        VideoLib().avformat_close_input(&format);
        if (io)
            VideoLib().av_freep(&io->buffer);
        VideoLib().avio_context_free(&io);
    }

    bool OpenStream(const uint8_t* data, size_t size)
    {
        memory = {data, static_cast<int64_t>(size), 0};
        auto* buffer = static_cast<uint8_t*>(VideoLib().av_malloc(kIoBufferSize));
        if (!buffer)
            return false;
        io = VideoLib().avio_alloc_context(buffer, kIoBufferSize, 0, &memory, ReadPacket, nullptr, Seek);
        format = VideoLib().avformat_alloc_context();
        if (!io || !format) {
            if (!io)
                VideoLib().av_free(buffer);
            return false;
        }
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Clips hold an MPEG-1 program stream; nothing else is probed for.
        if (VideoLib().avformat_open_input(&format, nullptr, VideoLib().av_find_input_format("mpeg"), nullptr) < 0)
            return false;  // format was freed and nulled by FFmpeg
        if (VideoLib().avformat_find_stream_info(format, nullptr) < 0)
            return false;
        const AVCodec* decoder = nullptr;
        stream = VideoLib().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder || decoder->id != AV_CODEC_ID_MPEG1VIDEO)
            return false;
        for (unsigned i = 0; i < format->nb_streams; ++i)
            format->streams[i]->discard = static_cast<int>(i) == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

        codec = VideoLib().avcodec_alloc_context3(decoder);
        if (!codec || VideoLib().avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0)
            return false;
        codec->thread_count = 1;
        if (VideoLib().avcodec_open2(codec, decoder, nullptr) < 0)
            return false;
        packet = VideoLib().av_packet_alloc();
        picture = VideoLib().av_frame_alloc();
        next = VideoLib().av_frame_alloc();
        return packet && picture && next;
    }
};

std::unique_ptr<MpegDecoder> MpegDecoder::Open(const uint8_t* data, size_t size)
{
    if (!data || size == 0 || !VideoLibraries().Load())
        return nullptr;
    VideoLib().av_log_set_level(AV_LOG_QUIET);  // damaged clips are reported by the clip reader, once
    auto impl = std::make_unique<Impl>();
    if (!impl->OpenStream(data, size))
        return nullptr;
    const AVStream* stream = impl->format->streams[impl->stream];
    const int width = stream->codecpar->width;
    const int height = stream->codecpar->height;
    const double rate = av_q2d(VideoLib().av_guess_frame_rate(impl->format, const_cast<AVStream*>(stream), nullptr));
    // MPEG-1 pictures are at most 4095 pixels on a side.
    if (width <= 0 || height <= 0 || width > 4095 || height > 4095 || !std::isfinite(rate) || rate <= 0.0)
        return nullptr;
    std::unique_ptr<MpegDecoder> decoder(new MpegDecoder(std::move(impl)));
    decoder->width = width;
    decoder->height = height;
    decoder->frameRate = rate;
    return decoder;
}

MpegDecoder::MpegDecoder(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

MpegDecoder::~MpegDecoder() = default;

bool MpegDecoder::DecodeFrame()
{
    Impl& d = *impl;
    for (;;) {
        const int received = VideoLib().avcodec_receive_frame(d.codec, d.next);
        if (received == 0) {
            VideoLib().av_frame_unref(d.picture);
            VideoLib().av_frame_move_ref(d.picture, d.next);
            ++framesDecoded;
            return true;
        }
        if (received != AVERROR(EAGAIN) || d.draining)
            return false;
        if (VideoLib().av_read_frame(d.format, d.packet) < 0) {
            // End of the bytes: let the decoder give out the pictures it still holds.
            d.draining = true;
            VideoLib().avcodec_send_packet(d.codec, nullptr);
            continue;
        }
        // A damaged packet is skipped; the decoder carries on at the next one.
        if (d.packet->stream_index == d.stream)
            VideoLib().avcodec_send_packet(d.codec, d.packet);
        VideoLib().av_packet_unref(d.packet);
    }
}

bool MpegDecoder::Rewind()
{
    Impl& d = *impl;
    VideoLib().avcodec_flush_buffers(d.codec);
    d.draining = false;
    return VideoLib().av_seek_frame(d.format, -1, 0, AVSEEK_FLAG_BYTE) >= 0;
}

bool MpegDecoder::ToRgba(uint8_t* out, int stride)
{
    Impl& d = *impl;
    const AVFrame* frame = d.picture;
    if (!out || frame->width <= 0 || frame->height <= 0 || frame->format < 0)
        return false;
    // A stream may change its picture size midway: every picture is scaled to the clip's size.
    d.scaler = VideoLib().sws_getCachedContext(d.scaler, frame->width, frame->height,
                                               static_cast<AVPixelFormat>(frame->format), width, height,
                                               AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scaler)
        return false;
    // Each line starts aligned and ends well before the next begins; the lines are then copied into
    // out, which holds exactly width * 4 bytes a line.
    constexpr int kSlack = 64;
    const int line = (width * 4 + kSlack - 1) / kSlack * kSlack + kSlack;
    d.scaled.resize(static_cast<size_t>(line) * (height + 1) + kSlack);
    uint8_t* planes[4] = {d.scaled.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {line, 0, 0, 0};
    if (VideoLib().sws_scale(d.scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) <= 0)
        return false;
    for (int y = 0; y < height; ++y)
        std::memcpy(out + static_cast<size_t>(y) * stride, d.scaled.data() + static_cast<size_t>(y) * line,
                    static_cast<size_t>(width) * 4);
    return true;
}
