#include "radiolink/verify_after_writing.h"

#include "compare/write_verification.h"
#include "prompter.h"
#include "radiolink/clone_window.h"

namespace orvel {

namespace {
constexpr int kReadingBack = 1901, kVerified = 1902, kDiffersTitle = 1903;
constexpr int kReadBackName = 1904, kNotReadBack = 1905;
} // namespace

void verifyAfterWriting(QWidget* parent, const MemoryImage& sent, RadioTransport& transport,
                        Clock& clock, Prompter& prompter, const ChannelSelector& selectChannel) {
    CloneWindow window(CloneDirection::Read, MemoryImage(), transport, clock, prompter, parent);
    window.setWindowTitle(localText(kReadingBack));
    QString error;
    const std::optional<CloneOutcome> outcome = window.run(&error);
    if (outcome != CloneOutcome::Completed) {
        const QString reason = !outcome ? error : window.linkError();
        prompter.ask({localText(kNotReadBack) +
                          (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason),
                      QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Exclamation,
                      PromptAnswer::Ok});
        return;
    }
    const std::vector<ImageDifference> differences = verifyWrite(sent, window.result());
    if (differences.empty()) {
        prompter.ask({localText(kVerified), QStringLiteral("Orvel"), PromptButtons::Ok,
                      PromptIcon::Information, PromptAnswer::Ok});
        return;
    }
    CompareDialog dialog(differences, localText(kReadBackName), parent);
    dialog.setWindowTitle(localText(kDiffersTitle));
    QObject::connect(&dialog, &CompareDialog::channelChosen, &dialog, selectChannel);
    dialog.exec();
}

} // namespace orvel
