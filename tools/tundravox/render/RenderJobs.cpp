#include "tundravox/render/RenderJobs.h"

#include "hosting/PluginHost.h"
#include "tundravox/terminal/Interruption.h"
#include "tundravox/terminal/ProgressLine.h"

#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

namespace tundra::cli
{

namespace
{
// Calls the workers hand to the main thread, the message thread, which runs them in its loop.
class MessageThreadCalls
{
public:
    void call(const std::function<void()>& function)
    {
        std::unique_lock<std::mutex> lock(mutex);
        pending.push_back(&function);
        const auto ticket = ++posted;
        wake.notify_all();
        done.wait(lock, [&] { return completed >= ticket; });
    }

    // Runs what is waiting, or waits up to the time given for something to run.
    void runFor(std::chrono::milliseconds time)
    {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait_for(lock, time, [&] { return !pending.empty(); });
        while (!pending.empty())
        {
            const auto* function = pending.front();
            pending.erase(pending.begin());
            lock.unlock();
            (*function)();
            lock.lock();
            ++completed;
            done.notify_all();
        }
    }

private:
    std::mutex mutex;
    std::condition_variable wake, done;
    std::vector<const std::function<void()>*> pending;
    juce::uint64 posted = 0, completed = 0;
};

// What the workers hand the main thread, which alone prints.
class Reports
{
public:
    void add(const RenderOutcome& outcome)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        pending.push_back(outcome);
        ++finished;
    }
    std::vector<RenderOutcome> take(int& finishedSoFar)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        finishedSoFar = finished;
        return std::exchange(pending, {});
    }

private:
    std::mutex mutex;
    std::vector<RenderOutcome> pending;
    int finished = 0;
};
} // namespace

int renderAll(const std::vector<RenderTask>& tasks, const RenderSettings& settings, const juce::File& bundle,
              int jobs)
{
    const auto workers = juce::jlimit(1, (int) tasks.size(), jobs);
    std::vector<RenderProgress> progress((size_t) workers);
    std::atomic<size_t> next{0};
    Reports reports;
    MessageThreadCalls messageThread;
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> plugins;
    std::vector<std::thread> threads;
    // Plug-ins are made on the message thread, this one, one at a time while the workers that
    // have theirs already render; each worker owns one.
    const auto startWorker = [&](juce::String& error)
    {
        auto plugin = host::loadPlugin(bundle, 48000.0, settings.blockSize, error);
        if (plugin == nullptr)
            return false;
        plugins.push_back(std::move(plugin));
        threads.emplace_back(
            [&, plugin = plugins.back().get(), &slot = progress[plugins.size() - 1]]
            {
                Renderer renderer(*plugin, [&](const std::function<void()>& function)
                                  { messageThread.call(function); });
                for (auto index = next++; index < tasks.size(); index = next++)
                {
                    const auto outcome = renderer.render(tasks[index], settings, slot);
                    slot.expected = 0;
                    reports.add(outcome);
                }
            });
        return true;
    };
    if (juce::String error; !startWorker(error))
    {
        std::cerr << "render: " << error << "\n";
        return 1;
    }

    ProgressLine line;
    // A signal counts only when it stopped a render: one that comes once every output is in
    // place leaves the result as it is.
    int finished = 0, failures = 0, exitCode = 0, stoppedCode = 0;
    for (;;)
    {
        const auto outcomes = reports.take(finished);
        for (const auto& outcome : outcomes)
            if (outcome.exitCode >= 128)
                stoppedCode = outcome.exitCode;
            else if (outcome.exitCode != 0)
            {
                ++failures;
                exitCode = exitCode == 0 ? outcome.exitCode : exitCode;
            }
        const auto done = finished == (int) tasks.size();
        // The line ends at 100 % before the last results, and stops where it was on a failure.
        if (done && (stoppedCode != 0 || (tasks.size() == 1 && exitCode != 0)))
            line.abandon();
        else if (done)
            line.complete();
        for (const auto& outcome : outcomes)
        {
            if (outcome.warning.isNotEmpty())
                line.say("render: warning: " + outcome.warning, true);
            line.say(outcome.exitCode == 0 ? outcome.message : "render: " + outcome.message,
                     outcome.exitCode != 0);
        }
        if (done)
            break;

        double share = finished;
        for (const auto& slot : progress)
            if (const auto expected = slot.expected.load(); expected > 0)
                share += juce::jmin(0.999, (double) slot.done.load() / (double) expected);
        if (!stopRequested())
            line.show(juce::jmin(99, (int) (100.0 * share / (double) tasks.size())),
                      tasks.size() > 1
                          ? juce::String(finished) + " of " + juce::String(tasks.size()) + " files"
                          : juce::String());
        if (juce::String unused; (int) plugins.size() < workers && next < tasks.size() && startWorker(unused))
            messageThread.runFor(std::chrono::milliseconds(0));
        else
            messageThread.runFor(std::chrono::milliseconds(50));
    }
    for (auto& thread : threads)
        thread.join();

    if (stoppedCode != 0)
        return stoppedCode;
    if (tasks.size() == 1)
        return exitCode;
    if (failures > 0)
        std::cerr << "render: " << failures << " of " << tasks.size() << " files failed\n";
    return failures > 0 ? 1 : 0;
}

} // namespace tundra::cli
