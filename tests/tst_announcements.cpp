// SPDX-License-Identifier: GPL-3.0-or-later
// How the document's parts tell their views: any number of them, in an order that nests, for as long as each
// subscription lives; and the menu and record list that replaceMenu() takes must fit each other.
#include "core/error.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/pagesettings.h"
#include "core/project/project.h"
#include "menuoutline.h"
#include "projectoutline.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// Only what can change a part can change who hears it.
template <class T>
concept Subscribable = requires(T& part) {
    // The expression is never run, it only has to compile. With a const T the parameter becomes a
    // const reference, so a non-const announcements() makes the concept false instead of stopping
    // the build.
    part.announcements();
};
template <class T>
concept ProjectSubscribable = requires(T& project) {
    project.menuAnnouncements();
    project.recordAnnouncements();
    project.settingsAnnouncements();
};
// Joined by "or" so that its negation is strict: refusing a const Project here means that not one
// of the three calls compiles. Negating ProjectSubscribable would already hold if a single one of
// them were missing.
template <class T>
concept AnyProjectSubscribable = requires(T& project) {
    project.menuAnnouncements();
}
|| requires(T& project) { project.recordAnnouncements(); }
|| requires(T& project) { project.settingsAnnouncements(); };
// Checked while compiling: making announcements() callable on a const tree breaks the build of
// this test, not a run of it.
static_assert(Subscribable<MenuTree> && !Subscribable<const MenuTree>);
static_assert(Subscribable<LineList> && !Subscribable<const LineList>);
static_assert(ProjectSubscribable<Project> && !AnyProjectSubscribable<const Project>);

// Writes what it hears into a log shared with other listeners, under its own name, with the tree's size then.
class TreeListener final : public MenuTreeObserver {
public:
    // The tree and the log are held by reference. say() reads the tree on each call, so nothing
    // may be announced to this listener once its tree is gone.
    TreeListener(QString name, const MenuTree& tree, QStringList& log)
        : m_name(std::move(name)), m_tree(tree), m_log(log) {}
    void nodeAboutToBeInserted(MenuNode*, int) override { say(u"before insert"_s); }
    void nodeInserted(MenuNode*) override { say(u"inserted"_s); }
    void nodeAboutToBeRemoved(MenuNode*, int) override { say(u"before remove"_s); }
    void nodeRemoved() override { say(u"removed"_s); }
    void treeAboutToBeReset() override { say(u"before reset"_s); }
    void treeReset() override { say(u"reset"_s); }
    // The text is read from the node when the call arrives, so the log shows the new one: "text
    // Bee" after B was renamed.
    void nodeTextChanged(MenuNode* node) override { say(u"text "_s + node->text()); }

    // Runs once, inside the next announcement this listener hears.
    std::function<void()> whenHeard;

private:
    // The size is taken at the moment of the call, which is how the log proves that a "before"
    // comes ahead of the change and its partner after it, as in n=3 and then n=4 for an insert.
    void say(const QString& what) {
        m_log << u"%1 %2 n=%3"_s.arg(m_name, what).arg(m_tree.count());
        // The entry is logged first, so it stands even if the callback cancels subscriptions. The
        // exchange empties whenHeard before the call, so an announcement set off from inside the
        // callback would not run it again, and the callable stays alive in the temporary until it
        // returns.
        if (whenHeard)
            std::exchange(whenHeard, nullptr)();
    }

    QString m_name;
    const MenuTree& m_tree;
    QStringList& m_log;
};

class SettingsListener final : public SettingsObserver {
public:
    explicit SettingsListener(const Project& project) : m_project(project) {}
    // The value is fetched from the project during the call, not passed in, so "before" shows the
    // old value only if the project has not yet changed it.
    void settingAboutToChange(std::size_t row) override { log << u"before %1=%2"_s.arg(key(row), value(row)); }
    void settingChanged(std::size_t row) override { log << u"after %1=%2"_s.arg(key(row), value(row)); }
    QStringList log;

private:
    static QString key(std::size_t row) { return pageSettingTable()[row].key; }
    // Brings the kinds of value to one text form: strings as they are, flags as 1 or 0, and the
    // rest as a decimal number. std::get throws if the value holds yet another type, so a new kind
    // needs its own branch here.
    QString value(std::size_t row) const {
        const SettingValue v = m_project.setting(row);
        if (const auto* text = std::get_if<QString>(&v))
            return *text;
        if (const auto* flag = std::get_if<bool>(&v))
            return *flag ? u"1"_s : u"0"_s;
        return QString::number(std::get<std::int32_t>(v));
    }
    const Project& m_project;
};

class LinesListener final : public LineListObserver {
public:
    explicit LinesListener(const LineList& lines) : m_lines(lines) {}
    // Logs position, lines taken out, lines put in, then the whole list as it stands: "before 1 1
    // 1: A;a.htm;;0 B;b.htm;;0". The list is appended after the arg() calls, so a percent sign in
    // a line is not taken for a placeholder.
    void linesAboutToBeReplaced(int first, int removed, int inserted) override {
        log << u"before %1 %2 %3: "_s.arg(first).arg(removed).arg(inserted) + m_lines.lines().join(u' ');
    }
    void linesReplaced(int first, int removed, int inserted) override {
        log << u"after %1 %2 %3: "_s.arg(first).arg(removed).arg(inserted) + m_lines.lines().join(u' ');
    }
    void linesAboutToBeReset() override { log << u"before reset: "_s + m_lines.lines().join(u' '); }
    void linesReset() override { log << u"after reset: "_s + m_lines.lines().join(u' '); }
    QStringList log;

private:
    const LineList& m_lines;
};

// Gives the match with the lowest index, or nullptr if there is none, so the menus used here need
// distinct texts.
MenuNode* find(const MenuTree& tree, const QString& text) {
    for (int i = 0; i < tree.count(); ++i) {
        if (tree.nodeAt(i)->text() == text)
            return tree.nodeAt(i);
    }
    return nullptr;
}

// The few tree commands the order is shown with: "addChild B X", "remove A", "clear", "text B Bee".
void apply(MenuTree& tree, const QString& command) {
    // Splitting at each blank means that node texts in a command cannot contain one. A first word
    // not listed below is treated as "text" and needs two more words after it.
    const QStringList words = command.split(u' ');
    if (words[0] == u"addChild")
        tree.addChild(find(tree, words[1]), words[2]);
    else if (words[0] == u"remove")
        tree.remove(find(tree, words[1]));
    else if (words[0] == u"clear")
        tree.clear();
    else
        tree.setText(find(tree, words[1]), words[2]);
}

// An empty result means that nothing was thrown. Exceptions other than Error pass through to the
// caller.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

} // namespace

// Qt Test runs each private slot as a test, and one ending in _data supplies the rows for the slot
// of the same name without that ending.
class TestAnnouncements : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyListenerHearsInNestedOrder_data();
    void everyListenerHearsInNestedOrder();
    void endedSubscriptionHearsNothing();
    void subscriptionOutlivesTheTree();
    void listenersLeaveAndJoinDuringAnAnnouncement();
    void copiedListHasNoListeners();
    void settingsAreToldBeforeAndAfter();
    void recordsAreToldBeforeAndAfter();
    void markupIsToldAsTheSiteStyle();
    void replaceMenuRefusesRecordsThatDoNotFit_data();
    void replaceMenuRefusesRecordsThatDoNotFit();
};

// The menu has three nodes, A, A1 and B. Paired announcements go out in order of subscription
// before the change and in reverse after it, so the listeners nest like brackets. Removing A takes
// A1 along under one pair, hence n=3 to n=1. A text change has no "before" and uses the reverse
// order.
void TestAnnouncements::everyListenerHearsInNestedOrder_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("insert") << u"addChild B X"_s
                            << QStringList{u"1 before insert n=3"_s, u"2 before insert n=3"_s, u"3 before insert n=3"_s,
                                           u"3 inserted n=4"_s,      u"2 inserted n=4"_s,      u"1 inserted n=4"_s};
    QTest::newRow("remove") << u"remove A"_s
                            << QStringList{u"1 before remove n=3"_s, u"2 before remove n=3"_s, u"3 before remove n=3"_s,
                                           u"3 removed n=1"_s,       u"2 removed n=1"_s,       u"1 removed n=1"_s};
    QTest::newRow("reset") << u"clear"_s
                           << QStringList{u"1 before reset n=3"_s, u"2 before reset n=3"_s, u"3 before reset n=3"_s,
                                          u"3 reset n=0"_s,        u"2 reset n=0"_s,        u"1 reset n=0"_s};
    QTest::newRow("text") << u"text B Bee"_s
                          << QStringList{u"3 text Bee n=3"_s, u"2 text Bee n=3"_s, u"1 text Bee n=3"_s};
}

void TestAnnouncements::everyListenerHearsInNestedOrder() {
    QFETCH(QString, command);
    QFETCH(QStringList, log);
    MenuTree tree;
    buildMenu(tree, u"A(A1),B"_s);
    QStringList heard;
    // All three write to one log, since separate logs could not show the order between listeners.
    TreeListener first(u"1"_s, tree, heard), second(u"2"_s, tree, heard), third(u"3"_s, tree, heard);
    // Declared after the listeners, the subscriptions are destroyed before them, so none is left
    // pointing at a dead listener.
    const Subscription s1 = tree.announcements().subscribe(first);
    const Subscription s2 = tree.announcements().subscribe(second);
    const Subscription s3 = tree.announcements().subscribe(third);
    apply(tree, command);
    QCOMPARE(heard, log);
}

void TestAnnouncements::endedSubscriptionHearsNothing() {
    MenuTree tree;
    QStringList heard;
    TreeListener one(u"1"_s, tree, heard), two(u"2"_s, tree, heard);
    Subscription kept = tree.announcements().subscribe(one);
    { const Subscription gone = tree.announcements().subscribe(two); }
    // The subscription of the second listener ended with its block, so only the first one writes,
    // from an empty tree to one node.
    tree.addChild(nullptr, u"A"_s);
    QCOMPARE(heard, (QStringList{u"1 before insert n=0"_s, u"1 inserted n=1"_s}));

    // A subscription handed on keeps listening; the one it came from holds nothing.
    Subscription moved = std::move(kept);
    QVERIFY(!kept.isActive());
    QVERIFY(moved.isActive());
    heard.clear();
    tree.setText(tree.nodeAt(0), u"B"_s);
    QCOMPARE(heard, QStringList{u"1 text B n=1"_s});

    moved.cancel();
    QVERIFY(!moved.isActive());
    heard.clear();
    tree.setText(tree.nodeAt(0), u"C"_s);
    QCOMPARE(heard, QStringList());
}

// The subscription has to notice the end of its tree by itself. It is declared first and so
// destroyed last, after the listener too, which is harmless only because it is inactive by then.
void TestAnnouncements::subscriptionOutlivesTheTree() {
    QStringList heard;
    Subscription listening;
    auto tree = std::make_unique<MenuTree>();
    TreeListener listener(u"1"_s, *tree, heard);
    listening = tree->announcements().subscribe(listener);
    tree.reset();
    QVERIFY(!listening.isActive());
    // Cancelling with the tree already gone must do nothing, and so must the destructor that
    // follows.
    listening.cancel();
}

// Changes to the set of listeners take effect at different times: one that leaves is skipped from
// the next call on, while one that joins misses the call in progress and hears the following one.
void TestAnnouncements::listenersLeaveAndJoinDuringAnAnnouncement() {
    MenuTree tree;
    buildMenu(tree, u"A,B"_s);
    QStringList heard;
    TreeListener first(u"1"_s, tree, heard), second(u"2"_s, tree, heard), third(u"3"_s, tree, heard);
    TreeListener late(u"late"_s, tree, heard);
    Subscription s1 = tree.announcements().subscribe(first);
    Subscription s2 = tree.announcements().subscribe(second);
    Subscription s3 = tree.announcements().subscribe(third);
    Subscription s4;
    // The second one sends the first away and lets a late one in while the change is told.
    second.whenHeard = [&] {
        // Runs inside "before remove", which the first listener has already heard, so it never
        // gets the matching "removed". The late one gets "removed" without its "before", and gets
        // it first because it subscribed last.
        s1.cancel();
        s4 = tree.announcements().subscribe(late);
    };
    tree.remove(tree.nodeAt(0));
    QCOMPARE(heard, (QStringList{u"1 before remove n=2"_s, u"2 before remove n=2"_s, u"3 before remove n=2"_s,
                                 u"late removed n=1"_s, u"3 removed n=1"_s, u"2 removed n=1"_s}));
    heard.clear();
    // The third leaves in the middle of the next one, which goes on to the rest.
    third.whenHeard = [&] { s3.cancel(); };
    // The order is late, 3, 2, so the third cancels its own subscription while the second is still
    // waiting for its turn.
    tree.setText(tree.nodeAt(0), u"X"_s);
    QCOMPARE(heard, (QStringList{u"late text X n=1"_s, u"3 text X n=1"_s, u"2 text X n=1"_s}));
    heard.clear();
    tree.setText(tree.nodeAt(0), u"Y"_s);
    QCOMPARE(heard, (QStringList{u"late text Y n=1"_s, u"2 text Y n=1"_s}));
}

// Changes to a copy, whether constructed or assigned, must not reach the listeners of the source.
void TestAnnouncements::copiedListHasNoListeners() {
    LineList list;
    list.setLines({u"a"_s});
    LinesListener listener(list);
    const Subscription listening = list.announcements().subscribe(listener);
    LineList copy = list;
    copy.append(u"b"_s);
    LineList assigned;
    assigned = list;
    assigned.clear();
    QCOMPARE(listener.log, QStringList());
    // An assignment keeps the target's listeners.
    list = copy;
    // The log holds this append alone, so the assignment itself was not announced. The list is a,
    // b by then, which gives position 2, none removed, one inserted.
    list.append(u"c"_s);
    QCOMPARE(listener.log, (QStringList{u"before 2 0 1: a b"_s, u"after 2 0 1: a b c"_s}));
}

void TestAnnouncements::settingsAreToldBeforeAndAfter() {
    Project project;
    SettingsListener first(project), second(project);
    const Subscription s1 = project.settingsAnnouncements().subscribe(first);
    const Subscription s2 = project.settingsAnnouncements().subscribe(second);
    // Announcements name a setting by its row in the settings table, so the member is first turned
    // into its row.
    const std::size_t title = settingRow(&PageSettings::title);
    // The title runs its coupling: its Standard flag is cleared in the same step, and told as a change of its own.
    project.editSetting(title, u"Neu"_s);
    // The two pairs follow each other and do not nest: the title is finished before its flag is
    // announced.
    const QStringList told{u"before titlename="_s, u"after titlename=Neu"_s, u"before titlestandard=1"_s,
                           u"after titlestandard=0"_s};
    QCOMPARE(first.log, told);
    QCOMPARE(second.log, told);
    first.log.clear();
    project.undo();
    // Undo again tells two changes with two entries each. Their order is left open; what counts is
    // that the title is reported empty again.
    QCOMPARE(first.log.size(), 4);
    QVERIFY(first.log.contains(u"after titlename="_s));
}

void TestAnnouncements::recordsAreToldBeforeAndAfter() {
    Project project;
    setMenu(project, u"A;a.htm;;0,B;b.htm;;0"_s);
    LinesListener listener(project.records());
    const Subscription listening = project.recordAnnouncements().subscribe(listener);
    // Replaces one line at position 1, hence "1 1 1". The menu was set before subscribing and so
    // is not in the log.
    project.typeRecordLines(1, 1, {u"C;c.htm;;0"_s});
    QCOMPARE(listener.log,
             (QStringList{u"before 1 1 1: A;a.htm;;0 B;b.htm;;0"_s, u"after 1 1 1: A;a.htm;;0 C;c.htm;;0"_s}));
    listener.log.clear();
    project.undo();
    QCOMPARE(listener.log.last(), u"after 1 1 1: A;a.htm;;0 B;b.htm;;0"_s);
}

void TestAnnouncements::markupIsToldAsTheSiteStyle() {
    Project project;
    SettingsListener listener(project);
    const Subscription listening = project.settingsAnnouncements().subscribe(listener);
    SiteMarkup markup;
    markup.menu = BlockMarkup();
    project.replaceMenu(std::vector<MenuItem>{{{u"A"_s, u"a.htm"_s, {}}, 0}}, nullptr, markup);
    // The markup first, which changes the style's entries but not its value; then the value follows its default.
    const QStringList told{u"before sitestyle=1"_s, u"after sitestyle=1"_s, u"before sitestyle=1"_s,
                           u"after sitestyle=0"_s};
    QCOMPARE(listener.log, told);
    listener.log.clear();
    project.undo();
    // Again two pairs, and the last entry must end in 1, the style's value before the menu was
    // replaced.
    QCOMPARE(listener.log.size(), 4);
    QCOMPARE(listener.log.last().right(1), u"1"_s);
}

// The menu offered has two nodes, A and A1, so just two records fit. The number in the message is
// the smaller of the two counts: 1 record against 2 nodes gives 1, none gives 0, and 3 against 2
// gives 2.
void TestAnnouncements::replaceMenuRefusesRecordsThatDoNotFit_data() {
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("message");
    QTest::newRow("one line short") << QStringList{u"A;a.htm;;1"_s} << u"Listenindex überschreitet das Maximum (1)"_s;
    QTest::newRow("none") << QStringList() << u"Listenindex überschreitet das Maximum (0)"_s;
    QTest::newRow("one line over") << QStringList{u"A;a.htm;;1"_s, u"A1;;;0"_s, u"X;;;0"_s}
                                   << u"Listenindex überschreitet das Maximum (2)"_s;
}

// A refusal must leave no trace: the old menu and records stay, there is no undo step, and no
// listener hears even a "before reset". The fit therefore has to be checked ahead of the first
// announcement.
void TestAnnouncements::replaceMenuRefusesRecordsThatDoNotFit() {
    QFETCH(QStringList, records);
    QFETCH(QString, message);
    Project project;
    setMenu(project, u"Alt;alt.htm;;0"_s);
    QStringList heard;
    TreeListener listener(u"1"_s, project.menu(), heard);
    const Subscription listening = project.menuAnnouncements().subscribe(listener);
    MenuTree tree;
    buildMenu(tree, u"A(A1)"_s);
    QCOMPARE(errorOf([&] { project.replaceMenu(tree.takeContents(), records); }), message);
    QCOMPARE(outlineOf(project.menu()), u"Alt"_s);
    QCOMPARE(project.records().lines(), QStringList{u"Alt;alt.htm;;0"_s});
    QVERIFY(!project.canUndo());
    QVERIFY(heard.isEmpty());
}

// Runs the tests without creating an application object, so nothing here may depend on an event
// loop.
QTEST_APPLESS_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
