// CommandProcessor: runs commands and undoes them oldest first.
#pragma once

#include <deque>
#include <memory>

namespace Orvane {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

class CommandProcessor {
public:
    // maxCount pre-sizes the queue; it does not limit it.
    explicit CommandProcessor(int maxCount) { (void)maxCount; }

    void Process(std::shared_ptr<ICommand> command) {
        commands.push_back(command);
        command->Execute();
    }
    // Undoes the oldest command still queued; nothing when empty.
    void Undo() {
        if (commands.empty()) return;
        auto c = std::move(commands.front());
        commands.pop_front();
        c->Undo();
    }

    std::deque<std::shared_ptr<ICommand>> commands;
};

}  // namespace Orvane
