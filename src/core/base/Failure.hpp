#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace xf {

// A failing statement of a core operation: overflow of a 16- or 32-bit integer, a division by
// zero, an index out of range, a text that is not a number, an argument outside a function's
// domain. The number is the classic error number the workbench shows in its few error messages.
struct Failure : std::exception {
    int number = 0;
    std::string description;  // UTF-8, Chinese
    std::string english;      // the same in English for the command line; empty: the number's own

    Failure(int n, std::string d, std::string e = {})
        : number(n), description(std::move(d)), english(std::move(e)) {}
    const char* what() const noexcept override { return description.c_str(); }

    static constexpr int kInvalidArgument = 5;
    static constexpr int kOverflow = 6;
    static constexpr int kSubscript = 9;
    static constexpr int kDivisionByZero = 11;
    static constexpr int kTypeMismatch = 13;

    static Failure invalidArgument() { return {kInvalidArgument, "无效的过程调用或参数"}; }
    static Failure overflow() { return {kOverflow, "溢出"}; }
    static Failure subscript() { return {kSubscript, "下标越界"}; }
    static Failure divisionByZero() { return {kDivisionByZero, "除数为零"}; }
    static Failure typeMismatch() { return {kTypeMismatch, "类型不匹配"}; }
    // A text that should have been a number, named in the message (UTF-8).
    static Failure notANumber(const std::string& text) {
        return {kTypeMismatch, "不是数字：" + text, "not a number: " + text};
    }
};

// While it lives, keeps the first step that an attempt() on this thread abandoned: the Failure's
// description, or a word on the memory that ran out. A window runs a command inside one to tell
// the user why the command did not do its work. Watches nest; the innermost one sees.
class FailureWatch {
public:
    FailureWatch() : outer_(current()) { current() = this; }
    ~FailureWatch() { current() = outer_; }
    FailureWatch(const FailureWatch&) = delete;
    FailureWatch& operator=(const FailureWatch&) = delete;

    bool failed() const { return failed_; }
    // Why the first abandoned step stopped (UTF-8, Chinese); empty when every step completed.
    const std::string& problem() const { return problem_; }

    // Called by attempt() for each step it abandons.
    static void note(const std::string& problem) {
        FailureWatch* watch = current();
        if (!watch || watch->failed_) return;
        watch->failed_ = true;
        watch->problem_ = problem;
    }

    static constexpr const char* kOutOfMemory = "内存不足，文本太大";

private:
    static FailureWatch*& current() {
        thread_local FailureWatch* watch = nullptr;
        return watch;
    }

    FailureWatch* outer_;
    bool failed_ = false;
    std::string problem_;
};

// Runs one statement of a handler. A Failure abandons that statement only: the handler goes on
// with its next statement, and nothing is shown (a FailureWatch keeps why). Returns whether the
// statement completed.
// This is the continue-on-failure rule in one place; a handler is a sequence of attempts.
// Running out of memory on a gigantic result is treated the same way: the statement is
// abandoned and its target keeps its old content, instead of the program ending.
template <typename Step>
bool attempt(Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const Failure& failure) {
        FailureWatch::note(failure.description);
        return false;
    } catch (const std::bad_alloc&) {
        FailureWatch::note(FailureWatch::kOutOfMemory);
        return false;
    } catch (const std::length_error&) {
        FailureWatch::note(FailureWatch::kOutOfMemory);
        return false;
    }
}

}  // namespace xf
