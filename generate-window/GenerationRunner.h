#pragma once

#include "extraction/Extraction.h"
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
    // extract writes the literal sizes' references first, then previews;
    // clean removes the generated files as they were made, then previews.
    enum class Task { preview, check, generate, extract, clean };

    // The literal sizes of the app's layouts, drawables and styles, planned
    // with each job (and written first by extract).
    struct Extraction {
        // Absolute.
        QStringList res;
        ExtractionRules rules;
    };

    struct Job {
        Task task;
        // Paths are shown relative to it, as to a command run there.
        QString workingFolder;
        QStringList sources;
        GenerationSettings settings;
        std::optional<Extraction> extraction;
        // For clean: the res folders whose generated files go (absolute).
        QStringList cleanRes = {};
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
        // The literal sizes there are after the job; nothing when none were
        // asked for, or a file could not be read for them (the plan says why).
        std::optional<ExtractionPlan> extraction;
        // Each of those sizes and what replaces it, for the question before extract.
        QStringList extractionLines = {};
        // The literal sizes that extract replaced.
        qsizetype extracted = 0;
        // What clean left, and why: "FILE was edited by hand since it was generated".
        QStringList left = {};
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
