#pragma once

#include "generation/Generation.h"

#include <QObject>
#include <QThread>

#include <optional>
#include <vector>

// Reads, plans and writes a generation on a thread of its own, so that the
// window answers while a large app is read. One job runs at a time; a newer
// one waits, and replaces one that was waiting already.
class GenerationRunner : public QObject {
    Q_OBJECT

public:
    enum class Task { preview, check, generate };

    struct Job {
        Task task;
        // Paths are shown relative to it, as to a command run there.
        QString workingFolder;
        QStringList sources;
        GenerationSettings settings;
    };

    struct Outcome {
        Task task;
        // The job's, which tells the app it was run for.
        QString workingFolder;
        GenerationPreview preview;
        GenerationPlan plan;
        // For each file of the plan written or left unchanged, in order, whether it was written.
        std::vector<bool> written;
        // The stale files removed, as shown.
        QStringList removed;
        // The error that stopped the job; empty when it ran through.
        QString failure;
    };

    explicit GenerationRunner(QObject *parent = nullptr);
    ~GenerationRunner() override;

    void run(Job job);
    bool isBusy() const { return running_; }

signals:
    // A job is done, unless it was a preview and a newer job waits.
    void finished(const GenerationRunner::Outcome &outcome);
    // No job runs or waits.
    void idle();

private:
    void start(Job job);
    void done(const Outcome &outcome);

    QThread thread_;
    QObject *worker_;
    bool running_ = false;
    std::optional<Job> waiting_;
};
