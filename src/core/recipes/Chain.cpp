#include "core/recipes/Chain.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <optional>
#include <string>

#include "core/base/InputText.hpp"

namespace xf {

namespace {

// The longest line a command on values is given: far beyond any value, as on the command line.
constexpr std::size_t kLongestValueLine = std::size_t{1} << 20;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The command's text for one input: its result, or the message it gives instead.
Text ruleText(const Command& command, const Options& options, TextView text, bool& endsLine) {
    const Outcome outcome = runCommand(command, {std::make_shared<const Text>(text), {}, options});
    if (outcome.failure) throw *outcome.failure;
    endsLine = command.endsLine || outcome.message.has_value();
    return outcome.message ? *outcome.message : outcome.result.value_or(Text());
}

// What one step's output becomes on its way into the next: written as the program writes text
// (CR LF as an LF, an unpaired surrogate as U+FFFD), then read as the program reads it (an LF
// alone as CR LF). A CR or high surrogate at the end of a piece waits to see what follows it.
class StepJoint {
public:
    void add(TextView in, bool last, Text& out) {
        written_.clear();
        for (const char16_t c : in) write(c);
        if (last) flush();
        breaks_.append(TextView(written_), out);
    }

private:
    void write(char16_t c) {
        if (held_ == u'\r') {
            held_ = 0;
            if (c == u'\n') {
                written_.push_back(u'\n');
                return;
            }
            written_.push_back(u'\r');
        } else if (held_ != 0) {
            const char16_t high = held_;
            held_ = 0;
            if (isLowSurrogate(c)) {
                written_.push_back(high);
                written_.push_back(c);
                return;
            }
            written_.push_back(char16_t(kReplacementCharacter));
        }
        if (c == u'\r' || isHighSurrogate(c)) {
            held_ = c;
        } else if (isLowSurrogate(c)) {
            written_.push_back(char16_t(kReplacementCharacter));
        } else {
            written_.push_back(c);
        }
    }

    void flush() {
        if (held_ == u'\r') written_.push_back(u'\r');
        else if (held_ != 0) written_.push_back(char16_t(kReplacementCharacter));
        held_ = 0;
    }

    char16_t held_ = 0;
    Text written_;
    LineBreaks breaks_;
};

}  // namespace

// One step of the chain: a command with its options, as it runs over pieces.
class ChainStream::Step {
public:
    virtual ~Step() = default;
    virtual void add(TextView piece, bool last, Text& out) = 0;
    virtual bool streams() const { return true; }
};

namespace {

// A command that streams itself.
class StreamingStep final : public ChainStream::Step {
public:
    explicit StreamingStep(std::unique_ptr<TextStream> stream) : stream_(std::move(stream)) {}
    void add(TextView piece, bool last, Text& out) override { stream_->add(piece, last, out); }

private:
    std::unique_ptr<TextStream> stream_;
};

// A command whose rule works on parts of a text: run on each part its input has completed so far,
// the rest waiting for the next piece. `Part` gives the length of the completed part of what is
// held: for a rule of characters all but a final CR or high surrogate (the command line never
// cuts between a CR and its LF, nor inside a surrogate pair), for a rule of lines up to the last
// line break.
template <std::size_t (*Part)(TextView held)>
class PartsStep final : public ChainStream::Step {
public:
    PartsStep(const Command& command, const Options& options) : command_(command), options_(options) {}

    void add(TextView piece, bool last, Text& out) override {
        held_.append(piece);
        const std::size_t ready = last ? held_.size() : Part(held_);
        if (ready > 0 || (last && !ran_)) {
            bool endsLine = false;
            out += ruleText(command_, options_, TextView(held_).substr(0, ready), endsLine);
            ran_ = true;
        }
        held_.erase(0, ready);
    }

private:
    const Command& command_;
    const Options& options_;
    Text held_;
    bool ran_ = false;
};

std::size_t completedCharacters(TextView held) {
    const bool cut = !held.empty() && (held.back() == u'\r' || isHighSurrogate(held.back()));
    return held.size() - (cut ? 1 : 0);
}

std::size_t completedLines(TextView held) {
    const std::size_t lf = held.rfind(u'\n');
    return lf == TextView::npos ? 0 : lf + 1;
}

// A command on values: each line of its input in turn (CR LF ends a line; a final line break ends
// the last line rather than starting an empty one), each result on a line of its own.
class ValueLinesStep final : public ChainStream::Step {
public:
    ValueLinesStep(const Command& command, const Options& options) : command_(command), options_(options) {}

    void add(TextView piece, bool last, Text& out) override {
        std::size_t from = 0;
        while (from < piece.size()) {
            const std::size_t at = piece.find(CRLF, from);
            const std::size_t end = at == TextView::npos ? piece.size() : at;
            length_ += end - from;
            if (length_ <= kLongestValueLine) line_.append(piece.substr(from, end - from));
            if (at == TextView::npos) break;
            finishLine(out);
            from = at + CRLF.size();
        }
        if (last && length_ > 0) finishLine(out);
    }

private:
    void finishLine(Text& out) {
        ++number_;
        const std::string number = std::to_string(number_);
        try {
            if (length_ > kLongestValueLine) throw tooLong();
            bool endsLine = false;
            out += ruleText(command_, options_, line_, endsLine);
            out += CRLF;
        } catch (const Failure& failure) {
            const std::string en = failure.english.empty() ? failure.description : failure.english;
            throw Failure(failure.number, "第 " + number + " 行：" + failure.description,
                          "line " + number + ": " + en);
        }
        line_.clear();
        length_ = 0;
    }

    Failure tooLong() const {
        const std::string length = std::to_string(length_);
        const std::string longest = std::to_string(kLongestValueLine);
        return Failure(Failure::kOverflow,
                       "太长，不是一个值（" + length + " 个字符，一行最多 " + longest + " 个）",
                       "too long for a value (" + length + " characters, a line has at most " + longest + ")");
    }

    const Command& command_;
    const Options& options_;
    Text line_;
    std::size_t length_ = 0;
    std::size_t number_ = 0;
};

// A command that needs its whole input: gathered, then run when the text ends.
class WholeTextStep final : public ChainStream::Step {
public:
    WholeTextStep(const Command& command, const Options& options) : command_(command), options_(options) {}

    void add(TextView piece, bool last, Text& out) override {
        held_.append(piece);
        if (!last) return;
        bool endsLine = false;
        Text result = ruleText(command_, options_, held_, endsLine);
        Text().swap(held_);
        out += result;
        if (endsLine) out += CRLF;
    }

    bool streams() const override { return false; }

private:
    const Command& command_;
    const Options& options_;
    Text held_;
};

std::unique_ptr<ChainStream::Step> stepOf(const RecipeStep& step) {
    const Command& command = *step.command;
    if (command.input == InputKind::Value) return std::make_unique<ValueLinesStep>(command, step.options);
    if (command.stream) {
        if (auto stream = command.stream(step.options)) return std::make_unique<StreamingStep>(std::move(stream));
    }
    if (command.pieces == Pieces::Characters && !command.endsLine) {
        return std::make_unique<PartsStep<completedCharacters>>(command, step.options);
    }
    if (command.pieces == Pieces::Lines && !command.endsLine) return std::make_unique<PartsStep<completedLines>>(command, step.options);
    return std::make_unique<WholeTextStep>(command, step.options);
}

Failure stepFailure(std::size_t number, const Command& command, const Failure& cause) {
    const std::string step = std::to_string(number);
    const std::string name(command.name);
    const std::string en = cause.english.empty() ? cause.description : cause.english;
    return Failure(cause.number, "第 " + step + " 步（" + name + "）：" + cause.description,
                   "step " + step + " (" + name + "): " + en);
}

}  // namespace

class ChainStream::Joint : public StepJoint {};

ChainStream::ChainStream(const Recipe& recipe) {
    for (const RecipeStep& step : recipe.steps) {
        if (step.enabled) steps_.push_back(stepOf(step));
    }
    for (std::size_t i = 0; i < recipe.steps.size(); ++i) {
        if (recipe.steps[i].enabled) links_.push_back({&recipe.steps[i], i + 1});
    }
    joints_.resize(steps_.empty() ? 0 : steps_.size() - 1);
}

ChainStream::~ChainStream() = default;

bool ChainStream::streams() const {
    for (const auto& step : steps_) {
        if (!step->streams()) return false;
    }
    return true;
}

void ChainStream::runStep(std::size_t index, TextView in, bool last, Text& out) {
    const Link& link = links_[index];
    try {
        steps_[index]->add(in, last, out);
    } catch (const Failure& failure) {
        throw stepFailure(link.number, *link.recipeStep->command, failure);
    } catch (const std::bad_alloc&) {
        throw stepFailure(link.number, *link.recipeStep->command,
                          Failure(Failure::kOverflow, FailureWatch::kOutOfMemory, "out of memory"));
    }
}

void ChainStream::add(TextView piece, bool last, Text& out) {
    if (steps_.empty()) {
        out.append(piece);
        return;
    }
    Text in(piece);
    Text result;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        result.clear();
        runStep(i, in, last, result);
        if (i + 1 == steps_.size()) break;
        in.clear();
        joints_[i].add(result, last, in);
    }
    out += result;
}

namespace {

// A piece of text on its way from one thread of a pipelined chain to the next.
struct Handover {
    Text text;
    bool last = false;
};

// The pieces waiting between two threads: a few at most, so a fast step waits for a slow one
// instead of piling up its output.
class HandoverQueue {
public:
    static constexpr std::size_t kDepth = 4;

    explicit HandoverQueue(const std::atomic<bool>& stopped) : stopped_(stopped) {}

    // False when the run stopped before the piece could be taken.
    bool push(Handover piece) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return pieces_.size() < kDepth || stopped_; });
        if (stopped_) return false;
        pieces_.push_back(std::move(piece));
        changed_.notify_all();
        return true;
    }

    // False when the run stopped.
    bool pop(Handover& piece) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !pieces_.empty() || stopped_; });
        if (stopped_) return false;
        piece = std::move(pieces_.front());
        pieces_.pop_front();
        changed_.notify_all();
        return true;
    }

    void wake() {
        std::lock_guard lock(mutex_);
        changed_.notify_all();
    }

private:
    const std::atomic<bool>& stopped_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Handover> pieces_;
};

// The threads of a pipelined run and what stops them: the first failure of any is kept, and the
// others are woken to end.
class PipelineThreads {
public:
    explicit PipelineThreads(std::size_t queues) {
        for (std::size_t i = 0; i < queues; ++i) queues_.push_back(std::make_unique<HandoverQueue>(stopped_));
    }

    ~PipelineThreads() {
        stop();
        for (std::thread& thread : threads_) thread.join();
    }

    HandoverQueue& queue(std::size_t index) { return *queues_[index]; }

    // Runs `work` on a thread of its own; what it throws stops the run and is kept.
    template <typename Work>
    void start(Work work) {
        threads_.emplace_back([this, work = std::move(work)]() mutable {
            try {
                work();
            } catch (...) {
                fail(std::current_exception());
            }
        });
    }

    void fail(std::exception_ptr error) {
        {
            std::lock_guard lock(mutex_);
            if (!error_) error_ = error;
        }
        stop();
    }

    // Waits for every thread; throws the first failure.
    void finish() {
        for (std::thread& thread : threads_) thread.join();
        threads_.clear();
        if (error_) std::rethrow_exception(error_);
    }

private:
    void stop() {
        stopped_ = true;
        for (const auto& queue : queues_) queue->wake();
    }

    std::atomic<bool> stopped_{false};
    std::vector<std::unique_ptr<HandoverQueue>> queues_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::exception_ptr error_;
};

}  // namespace

void ChainStream::runPipelined(const std::function<bool(Text&)>& next, const std::function<void(TextView)>& write) {
    const std::size_t count = steps_.size();
    PipelineThreads threads(count + 1);
    threads.start([&] {
        Handover piece;
        while (next(piece.text)) {
            if (!threads.queue(0).push(std::move(piece))) return;
            piece = Handover();
        }
        threads.queue(0).push({Text(), true});
    });
    for (std::size_t i = 0; i < count; ++i) {
        threads.start([this, &threads, i, count] {
            Handover in;
            while (threads.queue(i).pop(in)) {
                Handover out{Text(), in.last};
                Text result;
                runStep(i, in.text, in.last, i + 1 == count ? out.text : result);
                if (i + 1 < count) joints_[i].add(result, in.last, out.text);
                if (!threads.queue(i + 1).push(std::move(out)) || in.last) return;
            }
        });
    }
    try {
        Handover out;
        while (threads.queue(count).pop(out)) {
            write(out.text);
            if (out.last) break;
        }
    } catch (...) {
        threads.fail(std::current_exception());
    }
    threads.finish();
}

bool runsLineByLine(const Recipe& recipe) {
    for (const RecipeStep* step : recipe.runningSteps()) {
        const Command& command = *step->command;
        if (command.input == InputKind::Value) continue;
        if (command.pieces == Pieces::Whole || command.endsLine) return false;
    }
    return true;
}

Text runRecipe(const Recipe& recipe, TextView text) {
    ChainStream chain(recipe);
    return chain.whole(text);
}

std::optional<Text> runRecipe(const Recipe& recipe, TextView text, std::size_t sliceUnits,
                              const std::function<bool(std::size_t done)>& carryOn) {
    ChainStream chain(recipe);
    Text out;
    std::size_t done = 0;
    do {
        std::size_t end = std::min(text.size(), done + std::max<std::size_t>(sliceUnits, 2));
        // A slice never ends between a CR and its LF or inside a surrogate pair, as a read never
        // does.
        if (end < text.size() && (text[end - 1] == u'\r' || isHighSurrogate(text[end - 1]))) --end;
        chain.add(text.substr(done, end - done), end == text.size(), out);
        done = end;
        if (!carryOn(done)) return std::nullopt;
    } while (done < text.size());
    return out;
}

}  // namespace xf
