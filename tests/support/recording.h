#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/link_port.h"
#include "core/notifier.h"
#include "core/traffic_observer.h"

namespace xrv::testing {

struct RecordedBox {
    BoxStyle style;
    std::string text;
    bool shownAtOnce = false;
    bool fromLink = false;  // held back while the same box was dismissed lately
};

class RecordingNotifier : public Notifier {
public:
    void show(const BoxStyle& style, const Message& text) override {
        boxes.push_back({style, text.japanese()});
    }
    void showFromLink(const BoxStyle& style, const Message& text) override {
        boxes.push_back({style, text.japanese(), false, true});
    }
    // Shown at once: `whileShown` runs as the operator would look at it, before it is dismissed.
    void showNow(const BoxStyle& style, const Message& text) override {
        boxes.push_back({style, text.japanese(), true});
        if (whileShown) whileShown();
    }
    // `whileAsked` runs as the operator would take time to answer.
    bool ask(std::string_view, const Message& text) override {
        questions.push_back(text.japanese());
        if (whileAsked) whileAsked();
        return answer;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& b : boxes) out.push_back(b.text);
        return out;
    }
    std::vector<RecordedBox> boxes;
    std::vector<std::string> questions;
    std::function<void()> whileShown;
    std::function<void()> whileAsked;
    bool answer = true;
};

// The links' events as the traffic log hears them: "PEER WHAT" each.
class RecordingLinkEvents : public TrafficObserver {
public:
    void onLine(TrafficDirection, std::string_view, std::string_view) override {}
    void onEvent(std::string_view peer, const Message& event) override {
        events.push_back(std::string(peer) + " " + event.japanese());
    }
    std::vector<std::string> events;
};

// Records what the send path hands to the links; answers come from a queue.
class RecordingLink : public LinkPort {
public:
    void writeSerial(std::string_view framed) override {
        serial.emplace_back(framed);
        if (afterWrite) afterWrite();
    }
    bool sendTcp(std::string_view line) override {
        tcp.emplace_back(line);
        return sendSucceeds;
    }
    AnswerWait awaitAnswer(int, const AnswerFilter&) override {
        if (answers.empty()) return {};
        AnswerWait a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    std::vector<std::string> serial;
    std::vector<std::string> tcp;
    std::vector<AnswerWait> answers;
    bool sendSucceeds = true;
    // Runs after each serial write, as a switcher's answer would come.
    std::function<void()> afterWrite;
};

}  // namespace xrv::testing
