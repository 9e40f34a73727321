/*
 * Performs jobs on a worker thread and brings each outcome back to the runner's own thread. run()
 * starts a job or parks it in waiting_, start() posts it to the worker, and done() reports it and
 * starts the parked one. perform() works on the job's values alone and touches no member, so
 * running_ and waiting_ need no lock as long as run() is called on the runner's thread.
 */
#include "generate-window/GenerationRunner.h"

#include "base/Failure.h"
#include "generation/Cleaning.h"

#include <QDir>

#include <new>

namespace {

// What extract and clean change on disk comes before the planning, so the plan and preview show
// the app as it is afterwards; preview and check only plan. A failure skips the steps left but
// keeps what was filled in: when writeGeneration() throws, the outcome still has its plan and
// preview.
GenerationRunner::Outcome perform(const GenerationRunner::Job &job)
{
    // The values follow the order of Outcome's members, so a member added there needs its place
    // here.
    GenerationRunner::Outcome outcome{job.task, job.workingFolder, {}, {}, {}, {}, {}, {}, {}, 0, {}};
    // Paths are read from and shown relative to the folder opened, as to a
    // command run there; the process's working folder is never changed.
    // No exception may leave the thread's event loop.
    try {
        if (job.task == GenerationRunner::Task::extract && job.extraction) {
            const ExtractionPlan plan = planExtraction(job.extraction->res, job.workingFolder, job.extraction->rules);
            writeExtraction(plan, [](const ExtractedFile &) {});
            outcome.extracted = plan.sizes;
        }
        if (job.task == GenerationRunner::Task::clean) {
            const std::vector<GeneratedFileFound> found = generatedFilesIn(job.cleanRes, job.workingFolder);
            for (const GeneratedFileFound &file : found) {
                if (const QString why = whyLeftOf(file.state); !why.isEmpty())
                    outcome.left << QStringLiteral("%1 %2").arg(QDir::toNativeSeparators(file.shown), why);
            }
            removeUntouched(found, [&](const GeneratedFileFound &file) { outcome.removed << file.shown; });
        }
        if (job.extraction) {
            // A layout that is not XML is for Check and Generate to report, or for the build.
            try {
                // Lines are gathered file by file. Should a later file fail, the earlier lines
                // stay but extraction is empty, and the window takes the lines only together with
                // an extraction.
                outcome.extraction = planExtraction(job.extraction->res, job.workingFolder, job.extraction->rules,
                                                    [&](const ExtractedFile &file, const std::vector<LiteralSize> &sizes) {
                                                        for (const LiteralSize &size : sizes)
                                                            outcome.extractionLines << sizeLine(file.shown, size);
                                                    });
            } catch (const Failure &) {
            }
        }
        GenerationSettings settings = job.settings;
        settings.workingFolder = job.workingFolder;
        outcome.plan = planGeneration(job.sources, settings, &outcome.preview);
        if (job.task == GenerationRunner::Task::generate)
            writeGeneration(
                outcome.plan, [&](const GeneratedFile &, bool written) { outcome.written.push_back(written); },
                [&](const StaleFile &file) { outcome.removed << file.path; });
    } catch (const ReplacementRefused &refused) {
        // The window replaces nothing that a person wrote or edited.
        outcome.failure = refused.message() + GenerationRunner::tr(" (remove them, or move what you changed into a file of your own, to generate them again)");
    } catch (const Failure &failure) {
        outcome.failure = failure.message();
    } catch (const std::bad_alloc &) {
        outcome.failure = QString::fromLatin1(Failure::outOfMemory);
    } catch (const std::exception &exception) {
        outcome.failure = QString::fromUtf8(exception.what());
    }
    return outcome;
}

} // namespace

GenerationRunner::GenerationRunner(QObject *parent) : QObject(parent), worker_(new QObject)
{
    // Only an object without a parent can be moved to another thread, so worker_ has none and is
    // deleted through the thread's finished signal.
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

GenerationRunner::~GenerationRunner()
{
    thread_.quit();
    // A job being performed is waited for, not cut off, and the thread must have ended before
    // thread_ is destroyed. A job still in waiting_ is never started.
    thread_.wait();
}

void GenerationRunner::run(Job job)
{
    // While A runs, B and then C arrive: C takes B's place, and B is neither performed nor
    // reported.
    if (running_)
        waiting_ = std::move(job);
    else
        start(std::move(job));
}

void GenerationRunner::start(Job job)
{
    // Set before the job is posted, so that a run() called before the worker begins waits its
    // turn.
    running_ = true;
    QMetaObject::invokeMethod(worker_, [this, job = std::move(job)] {
        Outcome outcome = perform(job);
        // With this as the context, done() runs on the runner's thread, where the members and the
        // slots of the window belong.
        QMetaObject::invokeMethod(this, [this, outcome = std::move(outcome)] { done(outcome); }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void GenerationRunner::done(const Outcome &outcome)
{
    running_ = false;
    // A preview already overtaken by a newer job is dropped; the other tasks are reported even
    // then.
    if (outcome.task != Task::preview || !waiting_)
        emit finished(outcome);
    if (waiting_) {
        Job next = std::move(*waiting_);
        // Moving the job out leaves the optional still holding a value; without the reset, done()
        // would start an emptied job next.
        waiting_.reset();
        start(std::move(next));
    } else {
        emit idle();
    }
}
