// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>

class QTemporaryDir;

namespace vintrel {

class MainForm;

// The desktop's handler of addresses. The window program asks the desktop; tests answer themselves.
class UrlHandler {
public:
    virtual ~UrlHandler() = default;
    // Opens the address in the program the desktop has for it, a page in the default browser; false when none
    // could be started.
    virtual bool openUrl(const QUrl& url) = 0;
};

// "Vorschau im Browser": the page the text area holds, in its encoding, as a file in a temporary folder of its
// own that goes when the window goes, opened in the browser. Nothing is written into the site's folder: a
// <base href> in the preview's copy lets relative links and the background picture lead from the folder of the
// output file, as they do on the published page.
class Preview final {
public:
    explicit Preview(MainForm& form);
    ~Preview();
    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

    void setUrlHandler(UrlHandler* handler) { m_handler = handler; }
    // The preview file, once a preview was written.
    QString filePath() const;

    // The handler of the button; an empty text area is first filled as "Quelltext erstellen" fills it.
    void show();

    // `page` with <base href> naming `folder` as the first element of its head (or, without a head, where the
    // parser makes one), so that a relative address leads from there. Every other byte stays.
    static QByteArray withBase(const QByteArray& page, const QString& folder);

private:
    MainForm& m_form;
    UrlHandler* m_handler = nullptr;
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace vintrel
