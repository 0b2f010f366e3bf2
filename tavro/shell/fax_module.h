#pragma once

// The fax and envelope commands of the main window: "Fax" (TButton24, "&Fax Entry", an entry
// dropped on the Fax button) faxes the selected entry through the program's fax link; "Print
// Envelope" (TButton14, "&Envelope...") opens the envelope dialog for it.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class EnvelopeDialog;
struct FeatureContext;

namespace core {
enum class JobResult;
}
namespace books {
using JobResult = core::JobResult;
}
namespace platform {
class FaxLink;
class Printer;
} // namespace platform

class FaxModule : public QObject {
    Q_OBJECT
public:
    explicit FaxModule(FeatureContext& ctx, QObject* parent = nullptr);
    ~FaxModule() override;

    // The fax link; by default the program's one HylaFAX link, made on first use. Tests put a
    // recorder in its place.
    using FaxLinkFactory = std::function<std::shared_ptr<platform::FaxLink>()>;
    void setFaxLinkFactory(FaxLinkFactory factory) { faxLinkFactory_ = std::move(factory); }
    // Prints the Scrivlet document on the printer it is given (the fax target) and says what
    // became of the job, for "Yes" of the fax command: the editor's document print unless a
    // test puts another in its place.
    using DocumentPrint = std::function<books::JobResult(platform::Printer&)>;
    void setDocumentPrint(DocumentPrint print) { documentPrint_ = std::move(print); }

    // TButton24, "&Fax Entry" and an entry dropped on the Fax button.
    void faxSelectedEntry();
    // TButton14 and "&Envelope...".
    void openEnvelope();
    EnvelopeDialog* envelope() const;

signals:
    // The envelope dialog's Setup button: the settings dialog.
    void setupWanted();

private:
    std::shared_ptr<platform::FaxLink> faxLink();

    FeatureContext& ctx_;
    FaxLinkFactory faxLinkFactory_;
    std::shared_ptr<platform::FaxLink> faxLink_; // the HylaFAX link, once made
    DocumentPrint documentPrint_;
    QPointer<EnvelopeDialog> envelope_;
};
