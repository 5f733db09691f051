#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/codec/Encodings.hpp"
#include "core/commands/Command.hpp"

// The families of commands the registry is made of, one source file each, and the small pieces
// their entries share. Only the registry and the families include this.

namespace xf {

std::vector<Command> textCommands();     // TextCommands.cpp
std::vector<Command> byteCommands();     // ByteCommands.cpp
std::vector<Command> chineseCommands();  // ChineseCommands.cpp
std::vector<Command> valueCommands();    // ValueCommands.cpp
std::vector<Command> toolCommands();     // ToolCommands.cpp
std::vector<Command> detectCommands();   // DetectCommands.cpp

// --encoding as every byte command takes it (ByteCommands.cpp): the option, the encoding it names
// and the refusal of a name no encoding has. The option takes every spelling of a name ("UTF8",
// "utf-8"), so it is checked by the refusal rather than against a list of choices.
OptionSpec byteEncodingOption();
Encoding encodingOf(const Options& options);
std::optional<Failure> refuseUnknownEncoding(const Options& options);

// A command that writes its text as bytes in --encoding, made to refuse a character GBK cannot
// hold when --encoding names GBK, naming it and its place as every other encoding does. GBK by
// default (no --encoding; the windows, whose lists always show an encoding and cannot tell GBK
// chosen from GBK by default, leave it unset) keeps writing "?" for it, as it always has.
Command namedGbkRefuses(Command command);

// A rule from the input text to the result text, as a command's run.
template <typename Rule>
auto resultRule(Rule rule) {
    return [rule](const CommandInput& input) { return resultOf(rule(*input.text)); };
}

// A rule that also reads the options.
template <typename Rule>
auto resultWithOptions(Rule rule) {
    return [rule](const CommandInput& input) { return resultOf(rule(*input.text, input.options)); };
}

// A stream made over texts it must keep: the stream types of the rules hold views of their
// option texts, so the texts live as long as the stream here.
class StreamKeepingTexts final : public TextStream {
public:
    template <typename Make>
    StreamKeepingTexts(Text first, Text second, Make make)
        : first_(std::move(first)), second_(std::move(second)), inner_(make(TextView(first_), TextView(second_))) {}

    bool valid() const { return inner_ != nullptr; }
    void add(TextView piece, bool last, Text& out) override { inner_->add(piece, last, out); }

private:
    Text first_;
    Text second_;
    std::unique_ptr<TextStream> inner_;
};

// A converter that takes its text as feed(piece) and finish(), as a TextStream.
template <typename Converter>
class FeedStream final : public TextStream {
public:
    template <typename... Args>
    explicit FeedStream(Args&&... args) : converter_(std::forward<Args>(args)...) {}

    void add(TextView piece, bool last, Text& out) override {
        out.append(converter_.feed(piece));
        if (last) out.append(converter_.finish());
    }

private:
    Converter converter_;
};

}  // namespace xf
