// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp1252.h"
#include "core/error.h"
#include "core/menu/fields.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/textlines.h"
#include "form/controls.h"
#include "menuoutline.h"

#include <QTest>

#include <array>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// Turns an expected exception into a text that QCOMPARE can check. When f returns normally the
// result is "no error", so an error that was expected but not thrown shows up as a mismatch of two
// texts. Exceptions other than Error pass through to the caller.
template <typename F> QString errorOf(F&& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.message();
    }
    return u"no error"_s;
}

// A null node reads as "-", the same sign that apply and ViewedTree::select take for no node, so
// logs and commands share one notation.
QString name(const MenuNode* node) { return node ? node->text() : u"-"_s; }

// Nodes in pre-order, found through parents and children only, never through the tree's index.
std::vector<MenuNode*> walk(const MenuTree& tree) {
    std::vector<MenuNode*> result;
    // The stack is kept by hand rather than by recursion, so the depth of the tree costs heap and
    // not call stack. Children go on from last to first so that the first one comes off next: for
    // A(A1,A2),B the stack starts as B, A; taking A leaves B, A2, A1, and the result is A, A1, A2,
    // B.
    std::vector<MenuNode*> pending;
    for (int row = tree.topLevelCount() - 1; row >= 0; --row) {
        pending.push_back(tree.topLevel(row));
    }
    while (!pending.empty()) {
        MenuNode* node = pending.back();
        pending.pop_back();
        result.push_back(node);
        for (int row = node->childCount() - 1; row >= 0; --row) {
            pending.push_back(node->child(row));
        }
    }
    return result;
}

// Gives the first match in pre-order, so a test that addresses nodes by text needs texts that
// differ. A text that isn't in the tree gives nullptr.
MenuNode* find(const MenuTree& tree, const QString& text) {
    for (MenuNode* node : walk(tree)) {
        if (node->text() == text) {
            return node;
        }
    }
    return nullptr;
}

// Runs one command written as "before C A2", "after A2 C", "end A", "addChild B X", "addSibling A1 X", "remove A",
// "text B Bee", "clear"; "-" names no node.
void apply(MenuTree& tree, const QString& command) {
    // The split is made at every space, so a node text inside a command can't contain one.
    const QStringList w = command.split(u' ');
    // The lookup runs anew for each command, which lets a later command name a node that an
    // earlier one added or renamed. A name that isn't found also ends up as nullptr, just like
    // "-".
    auto node = [&](int i) { return w[i] == u"-" ? nullptr : find(tree, w[i]); };
    if (w[0] == u"before") {
        tree.moveBefore(node(1), node(2));
    } else if (w[0] == u"after") {
        tree.moveAfter(node(1), node(2));
    } else if (w[0] == u"end") {
        tree.moveToEnd(node(1));
    } else if (w[0] == u"addChild") {
        tree.addChild(node(1), w[2]);
    } else if (w[0] == u"addSibling") {
        tree.addSibling(node(1), w[2]);
    } else if (w[0] == u"remove") {
        tree.remove(node(1));
    } else if (w[0] == u"text") {
        tree.setText(node(1), w[2]);
    } else if (w[0] == u"clear") {
        tree.clear();
    } else {
        // QFAIL records the failure and returns from this function; the calling test isn't left by
        // that return.
        QFAIL(qPrintable(u"unknown command "_s + command));
    }
}

// Everything the index answers agrees with a plain walk over parents and children.
void checkIndex(const MenuTree& tree) {
    // The walk uses parents and children alone and so serves as the reference for the answers
    // below. A failed QCOMPARE leaves this helper, while the test that called it goes on.
    const std::vector<MenuNode*> order = walk(tree);
    const int n = static_cast<int>(order.size());
    QCOMPARE(tree.count(), n);
    for (int i = 0; i < n; ++i) {
        MenuNode* node = order[static_cast<std::size_t>(i)];
        QCOMPARE(tree.nodeAt(i), node);
        QCOMPARE(tree.absoluteIndex(node), i);
        const MenuNode* parent = node->parent();
        // Checks that row() and parent() agree with the place where the node really hangs; a node
        // without a parent is looked up among the top-level ones.
        QCOMPARE(parent ? parent->child(node->row()) : tree.topLevel(node->row()), node);
        // Pre-order puts everything below a node directly behind it, so the block ends just before
        // the first node that doesn't lie below. In A(A1,A2),B the scan for A starts at 0, passes
        // 1 and 2 and stops at B, giving 2; for a leaf it stays at i.
        int end = i;
        while (end + 1 < n && MenuTree::liesBelow(order[static_cast<std::size_t>(end + 1)], node)) {
            ++end;
        }
        QCOMPARE(tree.blockEnd(node), end);
        // A node doesn't lie below itself, so the very last node is not a last block, although its
        // ancestors are. In the sample tree this holds for C and not for C1.
        QCOMPARE(tree.isLastBlock(i), MenuTree::liesBelow(order.back(), node));
        QCOMPARE(tree.isSubItem(i), parent != nullptr);
    }
}

// The tree as the window's tree view sees it, with the selection and the expanded items the view keeps.
struct ViewedTree {
    // The tree has to come before the view: the view is constructed from references to it, and
    // members are destroyed in reverse order, so the view goes first.
    MenuTree tree;
    TreeView view{u"TreeView1"_s, tree, tree.announcements()};
    void select(const QString& text) { view.select(text == u"-" ? nullptr : find(tree, text)); }
};

// Hears the tree and its tree view as the window's tree model does, after the view.
class Recorder final : public MenuTreeObserver, public TreeViewObserver {
public:
    explicit Recorder(const MenuTree& tree) : m_tree(tree) {}
    // Called once the tree is built and any first selection is made, so the log starts empty and
    // holds just what the tested command causes. Subscribing here, after the view was constructed,
    // is what puts this observer behind the view.
    void follow(ViewedTree& viewed) {
        m_treeListening = viewed.tree.announcements().subscribe(*this);
        m_viewListening = viewed.view.announcements().subscribe(*this);
    }

    void nodeAboutToBeInserted(MenuNode* parent, int row) override {
        log << u"aboutInsert %1 %2"_s.arg(name(parent)).arg(row);
    }
    void nodeInserted(MenuNode* node) override {
        // The node already has its parent and row when this arrives, and the count written as n
        // already includes it. Adding one node to the six of the sample gives n=7.
        log << u"inserted %1 in %2 at %3 n=%4"_s.arg(node->text(), name(node->parent()))
                   .arg(node->row())
                   .arg(m_tree.count());
    }
    void nodeAboutToBeRemoved(MenuNode* parent, int row) override {
        // The node still stands at that place, so the name proves parent and row.
        log << u"aboutRemove %1 %2=%3"_s.arg(name(parent)).arg(row).arg(name(childAt(parent, row)));
    }
    void nodeRemoved() override { log << u"removed n=%1"_s.arg(m_tree.count()); }
    void nodeAboutToBeMoved(MenuNode* node, MenuNode* destinationParent, int destinationRow) override {
        // The destination row is counted while the moved node still stands at its old place, so it
        // may equal the number of children, meaning behind the last one. There is no node to look
        // up in that case, hence "end". With A, B, C at top level, moving A to the end announces
        // row 3.
        const int size = destinationParent ? destinationParent->childCount() : m_tree.topLevelCount();
        const QString before = destinationRow < size ? name(childAt(destinationParent, destinationRow)) : u"end"_s;
        log << u"aboutMove %1 to %2 %3 before %4"_s.arg(node->text(), name(destinationParent))
                   .arg(destinationRow)
                   .arg(before);
    }
    void nodeMoved(MenuNode* node) override {
        log << u"moved %1 in %2 at %3"_s.arg(node->text(), name(node->parent())).arg(node->row());
    }
    void treeAboutToBeReset() override { log << u"aboutReset"_s; }
    void treeReset() override { log << u"reset n=%1"_s.arg(m_tree.count()); }
    void nodeTextChanged(MenuNode* node) override { log << u"text "_s + node->text(); }
    void nodeExpansionChanged(MenuNode* node, bool expanded) override {
        log << u"expanded %1 %2"_s.arg(node->text()).arg(expanded);
    }
    // Goes into the same log as the tree's notices, so a test can check the order between a change
    // to the tree and the change of selection that follows from it.
    void selectionChanged(MenuNode* selected) override { log << u"selected "_s + name(selected); }

    QStringList log;

private:
    MenuNode* childAt(MenuNode* parent, int row) const { return parent ? parent->child(row) : m_tree.topLevel(row); }

    // Held by reference, so the tree must outlive the recorder; the tests declare their ViewedTree
    // first for this reason.
    const MenuTree& m_tree;
    Subscription m_treeListening;
    Subscription m_viewListening;
};

// Writes the three numbers of a replacement as first line, lines removed and lines inserted, so
// "replaced 1 2 3" means that two lines from index 1 on gave way to three.
class LineRecorder final : public LineListObserver {
public:
    void linesReplaced(int first, int removed, int inserted) override {
        log << u"replaced %1 %2 %3"_s.arg(first).arg(removed).arg(inserted);
    }
    void linesReset() override { log << u"reset"_s; }

    QStringList log;
};

// In the outline notation parentheses hold the children. The pre-order indexes are A 0, A1 1, A2
// 2, B 3, C 4 and C1 5, and many expected numbers below are taken from this order, so a change
// here means new numbers there.
const QString sample = u"A(A1,A2),B,C(C1)"_s;

// Hangs each new node below the one before, so the result has one node per level. The first call
// passes nullptr and makes the top-level node; with levels = 3 the depths are 0, 1 and 2.
void buildChain(MenuTree& tree, int levels) {
    MenuNode* last = nullptr;
    for (int i = 0; i < levels; ++i) {
        last = tree.addChild(last, QString());
    }
}

} // namespace

// Qt Test runs the private slots as test functions and calls the slot named with _data beforehand
// to fill the table whose rows QFETCH reads. The class has no data members: the tests build their
// own trees and lists, so none depends on what another one left behind.
class TstMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordField_data();
    void recordField();
    void byteSearchAtEveryOffset();
    void recordFieldsOfManyLines();
    void lineCountEstimates();

    void structureQueries_data();
    void structureQueries();
    void oneNodeTree();
    void emptyTree();
    void invalidIndex_data();
    void invalidIndex();

    void changes_data();
    void changes();
    void removeSelection_data();
    void removeSelection();
    void removeLastNodeEmptiesSelection();
    void observerSequence_data();
    void observerSequence();
    void bulkSendsOneReset();
    void borrowedTexts_data();
    void borrowedTexts();
    void takenBlockOutlivesItsTree();
    void expansionFollowsMoves();
    void millionLevelChain();

    void splitText_data();
    void splitText();
    void textForm();
    void veryLongLineStaysOneLine();
    void lineOperations_data();
    void lineOperations();
    void lineErrors_data();
    void lineErrors();
    void lineAtOutside();
    void longEditingKeepsEveryLine();
};

// A record is cut at its first three semicolons. Modes 1 to 3 name the parts before them and mode
// 4 takes all that remains, further semicolons included: "a;b;c;d;e" gives "d;e" for mode 4. Parts
// that the line doesn't have are empty.
void TstMenu::recordField_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("field");

    const QList<std::pair<QString, QStringList>> lines = {
        {u"Home;index.htm;;no"_s, {u"Home"_s, u"index.htm"_s, QString(), u"no"_s}},
        {u"News;news.htm;main;yes"_s, {u"News"_s, u"news.htm"_s, u"main"_s, u"yes"_s}},
        {u";;;"_s, {QString(), QString(), QString(), QString()}},
        {u"a;b;c;d;e"_s, {u"a"_s, u"b"_s, u"c"_s, u"d;e"_s}},
        {u"Start;seite;x.htm;;no"_s, {u"Start"_s, u"seite"_s, u"x.htm"_s, u";no"_s}},
        // Hand-edited lines with too few separators.
        {u"abc"_s, {u"abc"_s, QString(), QString(), QString()}},
        {u"a;b"_s, {u"a"_s, u"b"_s, QString(), QString()}},
        {u"a;b;c"_s, {u"a"_s, u"b"_s, u"c"_s, QString()}},
        {QString(), {QString(), QString(), QString(), QString()}},
    };
    // Makes four rows of each line, one per mode, with the expected field at mode - 1.
    for (const auto& [line, fields] : lines) {
        for (int mode = 1; mode <= 4; ++mode) {
            QTest::addRow("%s / %d", qPrintable(line), mode) << line << mode << fields[mode - 1];
        }
    }
    // Modes outside 1 to 4 are answered with an empty text and not with an error.
    for (int mode : {0, 5, -1}) {
        QTest::addRow("mode %d", mode) << u"a;b;c;d"_s << mode << QString();
    }
}

void TstMenu::recordField() {
    QFETCH(QString, line);
    QFETCH(int, mode);
    QFETCH(QString, field);
    // The namespace must be written out, because inside the class the plain name means the test
    // slot and hides the free function.
    QCOMPARE(vintrel::recordField(mode, line), field);
    // The byte form splits the line's Windows-1252 bytes at the same places.
    const QByteArray bytes = toWindows1252(line);
    const RecordFields fields = recordFields(bytes);
    // Compares modes 1 to 3 only. The condition also guards the array access, since the table
    // holds the modes 0, -1, 4 and 5 too, for which mode - 1 would fall outside the three entries.
    if (mode >= 1 && mode <= 3)
        QCOMPARE(fromWindows1252(std::array{fields.name, fields.link, fields.target}[mode - 1]), field);
}

// The searches behind line ends and record fields test eight bytes at a time; a hit or a near miss at any
// offset, next to bytes with the high bit set, must give the first match as a byte-by-byte search does.
void TstMenu::byteSearchAtEveryOffset() {
    // The fillers are chosen as near misses. ':' and '<' are the direct neighbours of ';' in
    // ASCII, '\x0c' and '\x0e' those of '\r', and '\x8a', '\x8d' and '\xbb' are '\n', '\r' and ';'
    // with the high bit set. A word-wise test that lets a carry or the top bit slip through would
    // report one of them as a hit.
    const char fillers[] = {'a',    '\0',   '\x0c', '\x0e', '\x0b', ':',   '<',
                            '\x7f', '\x80', '\x8a', '\x8d', '\xbb', '\xff'};
    // Returns the size when nothing is found, which is the result findFirstOf must give as well.
    const auto naive = [](const QByteArray& bytes, qsizetype from, QByteArrayView set) {
        for (qsizetype i = from; i < bytes.size(); ++i) {
            if (set.contains(bytes[i]))
                return i;
        }
        return bytes.size();
    };
    for (const char filler : fillers) {
        // Sizes up to 20 cover texts shorter than one group of eight bytes, exact groups, and two
        // groups with a rest of four.
        for (qsizetype size = 0; size <= 20; ++size) {
            // A hit of -1 stands for a text without any target byte.
            for (qsizetype hit = -1; hit < size; ++hit) {
                for (const char target : {'\r', '\n', ';'}) {
                    QByteArray bytes(size, filler);
                    if (hit >= 0)
                        bytes[hit] = target;
                    // The start runs up to and including size, so an empty range is searched too.
                    // Starts behind the hit matter as well: with size 20, the target at 9 and a
                    // start of 10, the answer must be 20 and not 9.
                    for (qsizetype from = 0; from <= size; ++from) {
                        const auto message = qPrintable(
                            u"filler %1, size %2, hit %3, from %4"_s.arg(int(static_cast<unsigned char>(filler)))
                                .arg(size)
                                .arg(hit)
                                .arg(from));
                        // Both searches run for all three targets, so a ';' is also a byte that
                        // the search for line ends must pass over, and the other way round.
                        const qsizetype lineEnd = findFirstOf<'\r', '\n'>(bytes.constData(), size, from);
                        const qsizetype separator = findFirstOf<';'>(bytes.constData(), size, from);
                        // A byte view made from a literal stops before the closing zero byte. The
                        // reference search therefore doesn't take the '\0' filler for one of the
                        // wanted bytes.
                        QVERIFY2(lineEnd == naive(bytes, from, "\r\n"), message);
                        QVERIFY2(separator == naive(bytes, from, ";"), message);
                    }
                }
            }
        }
    }
}

// The byte split of a record, which reads eight bytes at a time, against the split of the text, on lines with
// separators anywhere, few or many, next to bytes with the high bit set.
void TstMenu::recordFieldsOfManyLines() {
    // The semicolon stands twice among six entries, so about a third of the bytes are separators.
    // Lines with fewer than three and with many more both turn up often.
    const char alphabet[] = {'a', ';', ';', '\x8a', '\xff', ' '};
    // A fixed start value gives the same lines on each run, so a failure can be repeated.
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t bound) {
        // The unsigned arithmetic wraps at 32 bits by definition. The low eight bits are dropped
        // before the remainder is taken, because the low bits of such a generator repeat after few
        // steps; the result lies between 0 and bound - 1.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    for (int n = 0; n < 20000; ++n) {
        // Lengths run from 0 to 40. The bytes start out uninitialized, so the loop below has to
        // write all of them before the line is read.
        QByteArray line(qsizetype(next(41)), Qt::Uninitialized);
        for (char& c : line)
            c = alphabet[next(sizeof alphabet)];
        const QString text = fromWindows1252(line);
        const RecordFields fields = recordFields(line);
        const std::array parts{fields.name, fields.link, fields.target};
        for (int mode = 1; mode <= 3; ++mode)
            QCOMPARE(fromWindows1252(parts[std::size_t(mode - 1)]), recordFieldView(mode, text).toString());
    }
}

void TstMenu::lineCountEstimates() {
    const auto lines = [](qsizetype count, QByteArrayView line) {
        QByteArray text;
        for (qsizetype i = 0; i < count; ++i)
            text += line;
        return text;
    };
    // Short: every LF counted.
    QCOMPARE(lineCountEstimate("a\nb\nc"), 3);
    // The estimate for a short text is one more than its line feeds: two give 3 above, and none
    // give 1, even for an empty text.
    QCOMPARE(lineCountEstimate(""), 1);
    // Long and even: enough room for all lines, and not much more.
    const QByteArray even = lines(100000, "Unterpunkt 12;unterpunkt12.htm;;no\r\n");
    // Checks the estimate from both sides. It must not fall short of the 100000 real lines, and it
    // may exceed them by at most an eighth, which makes the upper bound 112501.
    QVERIFY(lineCountEstimate(even) >= 100000);
    QVERIFY(lineCountEstimate(even) <= 100000 * 9 / 8 + 1);
    // Many short lines first, then one long one: the guess stays near the text's size, not the start's rate.
    const QByteArray skewed = lines(65536, "\n") + QByteArray(8 << 20, 'x');
    QVERIFY(lineCountEstimate(skewed) <= skewed.size() / 8 + 1);
}

void TstMenu::structureQueries_data() {
    QTest::addColumn<int>("i");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isSubItem");
    QTest::addColumn<int>("parentIndex");
    QTest::addColumn<bool>("isLast");
    QTest::addColumn<bool>("isLastBlock");
    QTest::addColumn<int>("blockEnd");

    // A top-level node is its own parent index, as A, B and C show with 0, 3 and 4. isLast holds
    // for the final node in pre-order, here C1, while isLastBlock asks whether that final node
    // lies below the given one, so it holds for C and not for C1.
    QTest::newRow("A") << 0 << u"A"_s << false << 0 << false << false << 2;
    QTest::newRow("A1") << 1 << u"A1"_s << true << 0 << false << false << 1;
    QTest::newRow("A2") << 2 << u"A2"_s << true << 0 << false << false << 2;
    QTest::newRow("B") << 3 << u"B"_s << false << 3 << false << false << 3;
    QTest::newRow("C") << 4 << u"C"_s << false << 4 << false << true << 5;
    QTest::newRow("C1") << 5 << u"C1"_s << true << 4 << true << false << 5;
}

void TstMenu::structureQueries() {
    QFETCH(int, i);
    QFETCH(QString, text);
    QFETCH(bool, isSubItem);
    QFETCH(int, parentIndex);
    QFETCH(bool, isLast);
    QFETCH(bool, isLastBlock);
    QFETCH(int, blockEnd);

    MenuTree tree;
    buildMenu(tree, sample);
    QCOMPARE(tree.count(), 6);
    QCOMPARE(tree.nodeAt(i)->text(), text);
    // Checks that absoluteIndex undoes nodeAt.
    QCOMPARE(tree.absoluteIndex(tree.nodeAt(i)), i);
    QCOMPARE(tree.isSubItem(i), isSubItem);
    QCOMPARE(tree.parentIndex(i), parentIndex);
    QCOMPARE(tree.isFirst(i), i == 0);
    QCOMPARE(tree.isLast(i), isLast);
    QCOMPARE(tree.isLastBlock(i), isLastBlock);
    QCOMPARE(tree.blockEnd(tree.nodeAt(i)), blockEnd);
}

void TstMenu::oneNodeTree() {
    MenuTree tree;
    // A sibling of no node is appended at top level, which is also how the first node of an empty
    // tree can be made.
    tree.addSibling(nullptr, u"Home"_s);
    QVERIFY(tree.isLast(0));
    QVERIFY(tree.isFirst(0));
    // The node is the last one but has nothing below it, so it doesn't count as a last block.
    QVERIFY(!tree.isLastBlock(0));
    QVERIFY(!tree.isSubItem(0));
    QCOMPARE(tree.parentIndex(0), 0);
}

void TstMenu::emptyTree() {
    MenuTree tree;
    QCOMPARE(tree.count(), 0);
    // isSubItem and parentIndex have answers for some indexes without a node: 0 and -1 are no
    // sub-items in an empty tree, and -1 is its own parent index. isLastBlock and nodeAt throw
    // instead.
    QVERIFY(!tree.isSubItem(0));
    QVERIFY(!tree.isSubItem(-1));
    QCOMPARE(tree.parentIndex(-1), -1);
    QCOMPARE(tree.absoluteIndex(nullptr), -1);
    QCOMPARE(errorOf([&] { tree.isLastBlock(0); }), u"Ungültiger Index"_s);
    QCOMPARE(errorOf([&] { tree.nodeAt(0); }), u"Ungültiger Index"_s);
    QCOMPARE(errorOf([&] { tree.nodeAt(-1); }), u"Ungültiger Index"_s);
}

void TstMenu::invalidIndex_data() {
    QTest::addColumn<int>("i");
    QTest::newRow("-1") << -1;
    // With six nodes the valid indexes end at 5, so the count itself is the first one past the
    // end.
    QTest::newRow("count") << 6;
    QTest::newRow("far past the end") << 1000;
}

void TstMenu::invalidIndex() {
    QFETCH(int, i);
    MenuTree tree;
    buildMenu(tree, sample);
    QCOMPARE(errorOf([&] { tree.nodeAt(i); }), u"Ungültiger Index"_s);
    QCOMPARE(errorOf([&] { tree.isLastBlock(i); }), u"Ungültiger Index"_s);
    // Index -1 is left out here because isSubItem and parentIndex answer it without an error, as
    // emptyTree checks.
    if (i > 0) {
        QCOMPARE(errorOf([&] { tree.isSubItem(i); }), u"Ungültiger Index"_s);
        QCOMPARE(errorOf([&] { tree.parentIndex(i); }), u"Ungültiger Index"_s);
    }
}

void TstMenu::changes_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("result");

    const QString tree = u"A(A1,A2),B(B1),C(C1)"_s;
    // A moved node takes its whole block along and adopts the parent of the node it is placed next
    // to. Here B arrives under A together with B1.
    QTest::newRow("top-level before sub-item") << tree << QStringList{u"before B A2"_s} << u"A(A1,B(B1),A2),C(C1)"_s;
    QTest::newRow("sub-item before top-level") << tree << QStringList{u"before A1 C"_s} << u"A(A2),B(B1),A1,C(C1)"_s;
    QTest::newRow("forward among siblings") << tree << QStringList{u"before A C"_s} << u"B(B1),A(A1,A2),C(C1)"_s;
    QTest::newRow("backward among siblings") << tree << QStringList{u"before A2 A1"_s} << u"A(A2,A1),B(B1),C(C1)"_s;
    // A already stands directly before B, so the outline must come out unchanged.
    QTest::newRow("before its own successor") << tree << QStringList{u"before A B"_s} << tree;
    QTest::newRow("before itself") << tree << QStringList{u"before A A"_s} << tree;
    // A node can't go next to something inside its own block, since it would become its own
    // descendant. Such a move leaves the tree as it was, at any depth and for moveAfter too.
    QTest::newRow("inside its own block") << tree << QStringList{u"before A A2"_s} << tree;
    QTest::newRow("deeper inside its own block")
        << u"A(A1(A11))"_s << QStringList{u"before A A11"_s} << u"A(A1(A11))"_s;
    QTest::newRow("after a sibling") << tree << QStringList{u"after A1 A2"_s} << u"A(A2,A1),B(B1),C(C1)"_s;
    QTest::newRow("after the last top-level item") << tree << QStringList{u"after A1 C"_s} << u"A(A2),B(B1),C(C1),A1"_s;
    QTest::newRow("after a sub-item, one level deeper")
        << tree << QStringList{u"after C B1"_s} << u"A(A1,A2),B(B1,C(C1))"_s;
    QTest::newRow("after its own predecessor") << tree << QStringList{u"after B A"_s} << tree;
    QTest::newRow("after something inside its own block") << tree << QStringList{u"after A A1"_s} << tree;
    QTest::newRow("to the end") << tree << QStringList{u"end A"_s} << u"B(B1),C(C1),A(A1,A2)"_s;
    // The end means the end of the top level, so a sub-item leaves its parent on the way there.
    QTest::newRow("sub-item to the end") << tree << QStringList{u"end A1"_s} << u"A(A2),B(B1),C(C1),A1"_s;
    QTest::newRow("last to the end") << tree << QStringList{u"end C"_s} << tree;
    // addSibling appends behind the last child of the same parent and not directly behind the
    // given node, so X lands after A2.
    QTest::newRow("sibling of a sub-item") << tree << QStringList{u"addSibling A1 X"_s} << u"A(A1,A2,X),B(B1),C(C1)"_s;
    QTest::newRow("sibling of a top-level item") << tree << QStringList{u"addSibling A X"_s} << tree + u",X"_s;
    QTest::newRow("sibling of nothing") << tree << QStringList{u"addSibling - X"_s} << tree + u",X"_s;
    QTest::newRow("child in the middle") << tree << QStringList{u"addChild B X"_s} << u"A(A1,A2),B(B1,X),C(C1)"_s;
    QTest::newRow("child of nothing") << tree << QStringList{u"addChild - X"_s} << tree + u",X"_s;
    QTest::newRow("third level") << tree << QStringList{u"addChild A1 X"_s, u"addChild X Y"_s}
                                 << u"A(A1(X(Y)),A2),B(B1),C(C1)"_s;
    // The first two steps put X at the end of the tree and then Y behind it. Z has to go in before
    // Y, at index 8 of 10, because the end of C's block is no longer the end of the tree.
    QTest::newRow("append after the tail left")
        << tree << QStringList{u"addChild C1 X"_s, u"addChild - Y"_s, u"addChild C Z"_s}
        << u"A(A1,A2),B(B1),C(C1(X),Z),Y"_s;
    QTest::newRow("remove with block") << tree << QStringList{u"remove A"_s} << u"B(B1),C(C1)"_s;
    // Takes away the last nodes one after the other and then appends below B1, which has become
    // the last node, so an index that still counted the removed ones would be noticed.
    QTest::newRow("remove the tail") << tree << QStringList{u"remove C1"_s, u"remove C"_s, u"addChild B1 X"_s}
                                     << u"A(A1,A2),B(B1(X))"_s;
    QTest::newRow("text") << tree << QStringList{u"text B ;x;"_s} << u"A(A1,A2),;x;(B1),C(C1)"_s;
    QTest::newRow("text longer than the first, then shorter")
        << tree << QStringList{u"text B1 Bee-eins-lang"_s, u"text Bee-eins-lang b"_s, u"text b B2"_s}
        << u"A(A1,A2),B(B2),C(C1)"_s;
    QTest::newRow("clear") << tree << QStringList{u"clear"_s, u"addChild - X"_s} << u"X"_s;
}

void TstMenu::changes() {
    QFETCH(QString, start);
    QFETCH(QStringList, commands);
    QFETCH(QString, result);

    MenuTree tree;
    buildMenu(tree, start);
    tree.absoluteIndex(tree.topLevel(0)); // index built, so the changes update or drop it
    for (const QString& command : commands) {
        apply(tree, command);
        // Checked after each command and not just at the end, so that a stale index is caught at
        // the step that caused it and isn't hidden by a later rebuild.
        checkIndex(tree);
    }
    QCOMPARE(outlineOf(tree), result);
}

void TstMenu::removeSelection_data() {
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("announced");

    // The rows fix the order in which a new selection is looked for around the removed node: next
    // sibling, then previous sibling, then parent. If the selection was deeper in the removed
    // block, the search still starts at the removed node: taking A away with A2 selected gives B.
    QTest::newRow("next sibling") << u"A1"_s << u"A1"_s << u"A2"_s << true;
    QTest::newRow("previous sibling") << u"A2"_s << u"A2"_s << u"A1"_s << true;
    QTest::newRow("parent") << u"C1"_s << u"C1"_s << u"C"_s << true;
    QTest::newRow("selection below the removed node") << u"A"_s << u"A2"_s << u"B"_s << true;
    QTest::newRow("last top-level item") << u"C"_s << u"C1"_s << u"B"_s << true;
    QTest::newRow("selection elsewhere") << u"B"_s << u"A1"_s << u"A1"_s << false;
    QTest::newRow("no selection") << u"A"_s << u"-"_s << u"-"_s << false;
}

void TstMenu::removeSelection() {
    QFETCH(QString, removed);
    QFETCH(QString, selected);
    QFETCH(QString, after);
    QFETCH(bool, announced);

    ViewedTree viewed;
    MenuTree& tree = viewed.tree;
    buildMenu(tree, sample);
    viewed.select(selected);
    Recorder recorder(tree);
    recorder.follow(viewed);
    apply(tree, u"remove "_s + removed);
    QCOMPARE(name(viewed.view.selected()), after);
    // Looks for the one entry instead of comparing the log, since the notices of the removal are
    // in it too. The rows with false check that no notice is sent when the selection lies outside
    // the removed block or there is none.
    QCOMPARE(recorder.log.contains(u"selected "_s + after), announced);
    checkIndex(tree);
}

void TstMenu::removeLastNodeEmptiesSelection() {
    ViewedTree viewed;
    MenuTree& tree = viewed.tree;
    buildMenu(tree, u"A(A1)"_s);
    viewed.select(u"A1"_s);
    Recorder recorder(tree);
    recorder.follow(viewed);
    apply(tree, u"remove A"_s);
    QCOMPARE(tree.count(), 0);
    QCOMPARE(viewed.view.selected(), nullptr);
    // The new selection is announced after the removal is complete, so whoever hears it already
    // sees the empty tree.
    QCOMPARE(recorder.log, (QStringList{u"aboutRemove - 0=A"_s, u"removed n=0"_s, u"selected -"_s}));
}

void TstMenu::observerSequence_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("add child") << u"addChild B X"_s << QStringList{u"aboutInsert B 0"_s, u"inserted X in B at 0 n=7"_s};
    QTest::newRow("add sibling of a sub-item")
        << u"addSibling A1 X"_s << QStringList{u"aboutInsert A 2"_s, u"inserted X in A at 2 n=7"_s};
    QTest::newRow("add top-level") << u"addSibling - X"_s
                                   << QStringList{u"aboutInsert - 3"_s, u"inserted X in - at 3 n=7"_s};
    QTest::newRow("remove") << u"remove A2"_s << QStringList{u"aboutRemove A 1=A2"_s, u"removed n=5"_s};
    // Removing a block sends one pair of notices for its top node and none for the nodes below.
    // The count drops from 6 to 3.
    QTest::newRow("remove with block") << u"remove A"_s << QStringList{u"aboutRemove - 0=A"_s, u"removed n=3"_s};
    QTest::newRow("move into another parent")
        << u"before C A2"_s
        << QStringList{u"aboutMove C to A 1 before A2"_s, u"moved C in A at 1"_s, u"expanded A 1"_s};
    // The announced row 2 is counted with A still in place, directly before C. Once A has left row
    // 0, the others move up and it ends at row 1. A move backward has no such shift, so both
    // numbers are the same there.
    QTest::newRow("move forward among siblings")
        << u"before A C"_s << QStringList{u"aboutMove A to - 2 before C"_s, u"moved A in - at 1"_s};
    QTest::newRow("move backward among siblings")
        << u"before C A"_s << QStringList{u"aboutMove C to - 0 before A"_s, u"moved C in - at 0"_s};
    QTest::newRow("move to the end") << u"end A"_s
                                     << QStringList{u"aboutMove A to - 3 before end"_s, u"moved A in - at 2"_s};
    // A move or a text that changes nothing must send no notice.
    QTest::newRow("move nowhere") << u"before A B"_s << QStringList{};
    QTest::newRow("text") << u"text B Bee"_s << QStringList{u"text Bee"_s};
    QTest::newRow("same text") << u"text B B"_s << QStringList{};
    QTest::newRow("select") << u"select C1"_s << QStringList{u"selected C1"_s};
    QTest::newRow("clear") << u"clear"_s << QStringList{u"aboutReset"_s, u"reset n=0"_s};
}

void TstMenu::observerSequence() {
    QFETCH(QString, command);
    QFETCH(QStringList, log);

    ViewedTree viewed;
    MenuTree& tree = viewed.tree;
    buildMenu(tree, sample);
    Recorder recorder(tree);
    recorder.follow(viewed);
    // Selecting belongs to the view and not to the tree, so apply doesn't know this command. The
    // prefix has seven characters, and what follows is the node's text.
    if (command.startsWith(u"select "))
        viewed.select(command.mid(7));
    else
        apply(tree, command);
    QCOMPARE(recorder.log, log);
}

void TstMenu::bulkSendsOneReset() {
    ViewedTree viewed;
    MenuTree& tree = viewed.tree;
    buildMenu(tree, sample);
    viewed.select(u"A"_s);
    Recorder recorder(tree);
    recorder.follow(viewed);

    // Bulk sections nest. The outermost begin announces the reset and the outermost end completes
    // it; the inner pair and all changes in between stay silent.
    tree.beginBulk();
    tree.clear();
    tree.beginBulk();
    buildMenu(tree, u"X(X1),Y"_s);
    // X(X1),Y becomes X(Y,X1) here and X(Z,X1) with the next line. Three nodes remain, which is
    // the n=3 expected in the log.
    apply(tree, u"before Y X1"_s);
    apply(tree, u"text Y Z"_s);
    tree.endBulk();
    // The inner end must not close the section, so the log still holds just the opening notice.
    QCOMPARE(recorder.log, QStringList{u"aboutReset"_s});
    tree.endBulk();

    // The selected node A went away with clear, but the empty selection is announced after the
    // reset has finished.
    QCOMPARE(recorder.log, (QStringList{u"aboutReset"_s, u"reset n=3"_s, u"selected -"_s}));
    QCOMPARE(outlineOf(tree), u"X(Z,X1)"_s);
    checkIndex(tree);
}

void TstMenu::borrowedTexts_data() {
    QTest::addColumn<bool>("bulk");
    QTest::addColumn<TextStorage>("storage");
    QTest::newRow("copied, pooled") << true << TextStorage::Copy;
    QTest::newRow("borrowed, pooled") << true << TextStorage::Borrow;
    QTest::newRow("copied, own blocks") << false << TextStorage::Copy;
    QTest::newRow("borrowed, own blocks") << false << TextStorage::Borrow;
}

// A borrowed text is the kept bytes themselves and a copied one never is; changing either leaves the kept
// bytes alone, and nodes of both kinds go away cleanly.
void TstMenu::borrowedTexts() {
    QFETCH(bool, bulk);
    QFETCH(TextStorage, storage);
    MenuTree tree;
    if (bulk)
        tree.beginBulk();
    // The nine bytes hold both texts with a tab between them: the first four are "Eins", and from
    // offset 5 on comes "Zwei".
    const QByteArrayView kept = tree.keepBytes("Eins\tZwei"_ba);
    MenuNode* first = tree.addChildBytes(nullptr, kept.first(4), storage);
    MenuNode* second = tree.addChildBytes(first, kept.sliced(5), storage);
    QByteArray scratch = "Drei"_ba;
    // No storage is named, and the text must be copied, because the source buffer is overwritten
    // in the next line and the node is still expected to read "Drei" at the end.
    MenuNode* copied = tree.addSiblingBytes(first, scratch);
    scratch.fill('x');

    // Compares addresses and not contents: the node must point into the kept bytes exactly when
    // borrowing was asked for. The same goes for the second node, five bytes further on.
    QCOMPARE(first->textBytes().data() == kept.data(), storage == TextStorage::Borrow);
    QCOMPARE(second->textBytes().data() == kept.data() + 5, storage == TextStorage::Borrow);
    QCOMPARE(outlineOf(tree), u"Eins(Zwei),Drei"_s);
    // One new text is longer than the old one and the other shorter. Neither may write into the
    // kept bytes, which are compared afterwards.
    tree.setText(second, u"Zweiundzwanzig"_s);
    tree.setText(first, u"1"_s);
    QCOMPARE(outlineOf(tree), u"1(Zweiundzwanzig),Drei"_s);
    QCOMPARE(kept, "Eins\tZwei");
    tree.remove(first);
    if (bulk)
        tree.endBulk();
    QCOMPARE(outlineOf(tree), u"Drei"_s);
    QCOMPARE(copied->text(), u"Drei"_s);
    checkIndex(tree);
}

// A block taken out keeps the space its pooled nodes and their borrowed texts live in: the tree may be cleared and
// destroyed first, and a tree the block is put into keeps that space as long as it holds the nodes.
void TstMenu::takenBlockOutlivesItsTree() {
    // Declared outside the inner scope so that it lives longer than the tree it is filled from.
    TakenBlock block;
    {
        MenuTree tree;
        tree.beginBulk();
        const QByteArrayView kept = tree.keepBytes("Eins\tZwei"_ba);
        MenuNode* first = tree.addChildBytes(nullptr, kept.first(4), TextStorage::Borrow);
        tree.addChildBytes(first, kept.sliced(5), TextStorage::Borrow);
        tree.addChild(nullptr, u"Drei"_s);
        tree.endBulk();
        // Takes out Eins together with its child Zwei. The clear that follows and the end of the
        // scope then do away with the rest of the tree while the block still needs the shared
        // space.
        block = tree.take(first);
        tree.clear();
    }
    QCOMPARE(block.node()->text(), u"Eins"_s);
    QCOMPARE(block.node()->child(0)->text(), u"Zwei"_s);

    MenuTree other;
    other.put(nullptr, 0, std::move(block));
    other.beginBulk();
    other.addChild(nullptr, u"Vier"_s); // from the other tree's own pool
    other.endBulk();
    // Eins was put at row 0 and Vier appended behind it, so row 1 is the pooled node. It is held
    // outside while the tree is cleared and then goes back into the same tree.
    TakenBlock again = other.take(other.topLevel(1));
    other.clear();
    QCOMPARE(again.node()->text(), u"Vier"_s);
    other.put(nullptr, 0, std::move(again));
    QCOMPARE(outlineOf(other), u"Vier"_s);
    checkIndex(other);
}

void TstMenu::expansionFollowsMoves() {
    ViewedTree viewed;
    MenuTree& tree = viewed.tree;
    buildMenu(tree, u"A(A1),B(B1),C(C1)"_s);
    Recorder recorder(tree);
    recorder.follow(viewed);
    auto expanded = [&](const QString& text) { return viewed.view.isExpanded(find(tree, text)); };

    apply(tree, u"addChild A X"_s);
    // Adding a child leaves its parent collapsed. A move into a node is what expands it, as the
    // next steps show.
    QVERIFY(!expanded(u"A"_s));

    apply(tree, u"before C1 B1"_s); // C loses its only child but was never expanded
    QVERIFY(expanded(u"B"_s));
    // B gives B1 away but keeps C1, so it stays expanded.
    apply(tree, u"before B1 A1"_s);
    QVERIFY(expanded(u"A"_s));
    QVERIFY(expanded(u"B"_s));
    // Emptied so that the comparison at the end covers the last move alone.
    recorder.log.clear();

    // A is expanded already and gets no second notice; the one expansion notice tells that B, now
    // without children, has collapsed. C1 arrives at row 1 because B1 stands before it.
    apply(tree, u"before C1 A1"_s); // B loses its only child
    QVERIFY(!expanded(u"B"_s));
    QVERIFY(expanded(u"A"_s));
    QCOMPARE(recorder.log,
             (QStringList{u"aboutMove C1 to A 1 before A1"_s, u"moved C1 in A at 1"_s, u"expanded B 0"_s}));
}

void TstMenu::millionLevelChain() {
    // At this depth, code that called itself once per level could run out of stack. Building,
    // indexing, removing and destroying the chain thus have to work without such recursion.
    constexpr int levels = 1'000'000;
    MenuTree tree;
    buildChain(tree, levels);
    QCOMPARE(tree.count(), levels);
    MenuNode* deepest = tree.nodeAt(levels - 1);
    QVERIFY(!deepest->hasChildren());
    QCOMPARE(deepest->depth(), levels - 1);
    QCOMPARE(tree.absoluteIndex(deepest), levels - 1);
    QVERIFY(tree.isSubItem(levels - 1));
    QCOMPARE(tree.parentIndex(levels - 1), levels - 2);
    QVERIFY(tree.isLastBlock(0));
    QVERIFY(!tree.isLastBlock(levels - 1));
    QCOMPARE(tree.blockEnd(tree.topLevel(0)), levels - 1);
    QVERIFY(MenuTree::liesBelow(deepest, tree.topLevel(0)));

    // A move drops the index; the rebuild walks the whole chain again.
    MenuNode* root = tree.topLevel(0);
    // The new node is appended at the end first and then moved to the front, which shifts the
    // chain by one: the root goes to index 1 and the deepest node from levels - 1 to levels.
    tree.moveBefore(tree.addSibling(nullptr, u"first"_s), root);
    QCOMPARE(tree.nodeAt(1), root);
    QCOMPARE(tree.absoluteIndex(deepest), levels);
    QCOMPARE(tree.blockEnd(root), levels);
    QVERIFY(tree.isLastBlock(levels / 2));

    // Takes away 999999 nodes in one call. What remains is "first" and the root, and the root, now
    // last and childless, is no last block any more.
    tree.remove(root->child(0));
    QCOMPARE(tree.count(), 2);
    QVERIFY(!tree.isLastBlock(1));

    tree.clear();
    // Builds the chain again in the same tree after clear, to check that the emptied tree can be
    // filled once more.
    buildChain(tree, levels);
    tree.clear();
    buildChain(tree, levels);
    // and the last chain goes with the tree's destructor
}

void TstMenu::splitText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // A line end closes a line and doesn't open a new one, so a final line end adds no empty line.
    // CR LF counts as one end, whereas CR or LF alone, or the two in the other order, count
    // singly: "a\n\rb" has an empty line in the middle.
    QTest::newRow("CR LF") << u"a\r\nb\r\n"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("no final line end") << u"a\r\nb"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("CR only") << u"a\rb\r"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("LF only") << u"a\nb\n"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("LF CR is two line ends") << u"a\n\rb"_s << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::newRow("empty middle line") << u"a\r\n\r\nb\r\n"_s << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::newRow("empty text") << QString() << QStringList{};
    QTest::newRow("one empty line") << u"\r\n"_s << QStringList{QString()};
    QTest::newRow("empty last line") << u"a\r\n\r\n"_s << QStringList{u"a"_s, QString()};
    QTest::newRow("semicolons") << u"Home;index.htm;;no\r\n"_s << QStringList{u"Home;index.htm;;no"_s};
}

void TstMenu::splitText() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(LineList::splitText(text), lines);

    LineList list;
    LineRecorder recorder;
    const Subscription listening = list.announcements().subscribe(recorder);
    list.setText(text);
    QCOMPARE(list.lines(), lines);
    // Replacing the whole text sends one reset and no notices for single lines. This is compared
    // before setBytes runs, whose notices would go into the same log.
    QCOMPARE(recorder.log, QStringList{u"reset"_s});

    // A file's bytes are cut by the same rule.
    list.setBytes(toWindows1252(text));
    QCOMPARE(list.lines(), lines);
}

void TstMenu::textForm() {
    LineList list;
    list.setLines({u"a"_s, QString(), u"b;c"_s});
    // Each line is followed by CR LF, the last one included. That is why reading the text back
    // gives the same lines, and why an empty list gives an empty text.
    QCOMPARE(list.text(), u"a\r\n\r\nb;c\r\n"_s);

    LineList reread;
    reread.setText(list.text());
    QCOMPARE(reread.lines(), list.lines());

    list.clear();
    QCOMPARE(list.text(), QString());
}

void TstMenu::veryLongLineStaysOneLine() {
    // The line is far longer than usual ones, and its separators come after 200000 characters. It
    // must neither be cut in two nor lose its second field.
    const QString line = QString(200'000, u'x') + u";y.htm;;no"_s;
    LineList list;
    list.setText(line + u"\r\nB;b;;no"_s);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.at(0), line);
    QCOMPARE(vintrel::recordField(2, list.at(0)), u"y.htm"_s);
}

void TstMenu::lineOperations_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QStringList>("log");

    // The list starts as a b c d e.
    QTest::newRow("replace") << u"replace 1 X"_s << u"a X c d e"_s << QStringList{u"replaced 1 1 1"_s};
    QTest::newRow("insert first") << u"insert 0 X"_s << u"X a b c d e"_s << QStringList{u"replaced 0 0 1"_s};
    // Inserting at the count is allowed and appends the line; the notice is the same as for
    // append.
    QTest::newRow("insert at the end") << u"insert 5 X"_s << u"a b c d e X"_s << QStringList{u"replaced 5 0 1"_s};
    QTest::newRow("append") << u"append X"_s << u"a b c d e X"_s << QStringList{u"replaced 5 0 1"_s};
    QTest::newRow("remove") << u"remove 4"_s << u"a b c d"_s << QStringList{u"replaced 4 1 0"_s};
    QTest::newRow("remove range") << u"removeRange 1 3"_s << u"a e"_s << QStringList{u"replaced 1 3 0"_s};
    QTest::newRow("remove empty range") << u"removeRange 5 0"_s << u"a b c d e"_s << QStringList{};
    QTest::newRow("move down") << u"move 0 3"_s << u"b c d a e"_s << QStringList{u"replaced 0 4 4"_s};
    QTest::newRow("move up") << u"move 4 1"_s << u"a e b c d"_s << QStringList{u"replaced 1 4 4"_s};
    QTest::newRow("move in place") << u"move 2 2"_s << u"a b c d e"_s << QStringList{};
    // The arguments are first line, count and target, and the target is counted without the moved
    // lines. Taking out a and b leaves c d e, and position 3 in that is the end.
    QTest::newRow("move range down") << u"moveRange 0 2 3"_s << u"c d e a b"_s << QStringList{u"replaced 0 5 5"_s};
    QTest::newRow("move range up") << u"moveRange 3 2 0"_s << u"d e a b c"_s << QStringList{u"replaced 0 5 5"_s};
    QTest::newRow("move range by one") << u"moveRange 1 3 2"_s << u"a e b c d"_s << QStringList{u"replaced 1 4 4"_s};
    QTest::newRow("move range in place") << u"moveRange 1 2 1"_s << u"a b c d e"_s << QStringList{};
    QTest::newRow("clear") << u"clear"_s << QString() << QStringList{u"reset"_s};
    QTest::newRow("set lines") << u"setLines X Y"_s << u"X Y"_s << QStringList{u"reset"_s};
    // A hand edit: the lines it touched give way to the lines it made, in one notice.
    QTest::newRow("replace range by more")
        << u"replaceRange 1 2 X Y Z"_s << u"a X Y Z d e"_s << QStringList{u"replaced 1 2 3"_s};
    QTest::newRow("replace range by fewer")
        << u"replaceRange 0 3 X"_s << u"X d e"_s << QStringList{u"replaced 0 3 1"_s};
    QTest::newRow("replace range by none") << u"replaceRange 3 2"_s << u"a b c"_s << QStringList{u"replaced 3 2 0"_s};
    QTest::newRow("replace range at the end")
        << u"replaceRange 5 0 X"_s << u"a b c d e X"_s << QStringList{u"replaced 5 0 1"_s};
    QTest::newRow("replace bytes") << u"replaceBytes 2 1 X Y"_s << u"a b X Y d e"_s << QStringList{u"replaced 2 1 2"_s};
    // Appending bytes that are already cut is told as a reset, unlike the other ways of appending.
    QTest::newRow("append cut bytes") << u"appendCutBytes X Y"_s << u"a b c d e X Y"_s << QStringList{u"reset"_s};
}

namespace {

void applyLines(LineList& list, const QString& command) {
    const QStringList w = command.split(u' ');
    auto n = [&](int i) { return w[i].toInt(); };
    if (w[0] == u"replace") {
        list.replace(n(1), w[2]);
    } else if (w[0] == u"insert") {
        list.insert(n(1), w[2]);
    } else if (w[0] == u"append") {
        list.append(w[1]);
    } else if (w[0] == u"remove") {
        list.remove(n(1));
    } else if (w[0] == u"removeRange") {
        list.removeRange(n(1), n(2));
    } else if (w[0] == u"move") {
        list.move(n(1), n(2));
    } else if (w[0] == u"moveRange") {
        list.moveRange(n(1), n(2), n(3));
    } else if (w[0] == u"clear") {
        list.clear();
    } else if (w[0] == u"setLines") {
        // Takes all words after the command as lines. For replaceRange the lines start at the
        // fourth word, so "replaceRange 3 2" passes an empty list and just removes.
        list.setLines(w.mid(1));
    } else if (w[0] == u"replaceRange") {
        list.replaceRange(n(1), n(2), w.mid(3));
    } else if (w[0] == u"replaceBytes") {
        std::vector<QByteArray> bytes;
        for (const QString& line : w.mid(3))
            bytes.push_back(line.toLatin1());
        list.replaceBytes(n(1), n(2), bytes);
    } else if (w[0] == u"appendCutBytes") {
        // Joins the words with line ends and has them cut again, so the list gets its input from
        // cutBytes just as it would from a text.
        list.appendCutBytes(LineList::cutBytes(w.mid(1).join(u"\r\n"_s).toLatin1()));
    } else if (w[0] == u"at") {
        list.at(n(1));
    } else if (w[0] == u"count") {
        list.count();
    } else if (w[0] == u"lines") {
        list.lines();
    } else {
        QFAIL(qPrintable(u"unknown command "_s + command));
    }
}

} // namespace

void TstMenu::lineOperations() {
    QFETCH(QString, command);
    QFETCH(QString, lines);
    QFETCH(QStringList, log);

    LineList list;
    list.setLines({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s});
    LineRecorder recorder;
    const Subscription listening = list.announcements().subscribe(recorder);
    applyLines(list, command);
    // Skipping empty parts makes the empty text an empty list, as clear needs; otherwise it would
    // stand for one empty line.
    QCOMPARE(list.lines(), lines.split(u' ', Qt::SkipEmptyParts));
    QCOMPARE(recorder.log, log);
}

void TstMenu::lineErrors_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");

    // The message names the index that was out of bounds. For a range that is its end, first plus
    // count: "removeRange 3 3" reports 6 in a list of five. For a moved range it is the target:
    // two lines can go to 3 at most, so 4 is reported.
    const QString limit = u"Listenindex überschreitet das Maximum (%1)"_s;
    QTest::newRow("replace past the end") << u"replace 5 X"_s << limit.arg(5);
    QTest::newRow("replace negative") << u"replace -1 X"_s << limit.arg(-1);
    QTest::newRow("insert past the end") << u"insert 6 X"_s << limit.arg(6);
    QTest::newRow("remove past the end") << u"remove 5"_s << limit.arg(5);
    QTest::newRow("move from past the end") << u"move 5 0"_s << limit.arg(5);
    QTest::newRow("move to past the end") << u"move 0 5"_s << limit.arg(5);
    QTest::newRow("range past the end") << u"removeRange 3 3"_s << limit.arg(6);
    QTest::newRow("range start past the end") << u"removeRange 6 0"_s << limit.arg(6);
    QTest::newRow("range target past the end") << u"moveRange 0 2 4"_s << limit.arg(4);
    QTest::newRow("replaced range past the end") << u"replaceRange 4 2 X"_s << limit.arg(6);
    QTest::newRow("replaced bytes before the start") << u"replaceBytes -1 1 X"_s << limit.arg(-1);
}

void TstMenu::lineErrors() {
    QFETCH(QString, command);
    QFETCH(QString, message);

    LineList list;
    list.setLines({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s});
    LineRecorder recorder;
    const Subscription listening = list.announcements().subscribe(recorder);
    QCOMPARE(errorOf([&] { applyLines(list, command); }), message);
    // A refused change must have no effect at all: the list keeps its five lines and the observer
    // hears nothing.
    QCOMPARE(list.count(), 5);
    QVERIFY(recorder.log.isEmpty());
}

void TstMenu::lineAtOutside() {
    LineList list;
    // Reading outside the list gives an empty text, while the changing calls in lineErrors throw
    // for such an index.
    QCOMPARE(list.at(0), QString());
    list.append(u"a"_s);
    QCOMPARE(list.at(0), u"a"_s);
    QCOMPARE(list.at(1), QString());
    QCOMPARE(list.at(-1), QString());
}

void TstMenu::longEditingKeepsEveryLine() {
    // Many edits of long lines, so that the bytes left behind by replaced and removed lines are dropped
    // several times on the way; after each step the list must read as a plain list of texts would.
    QByteArray file;
    QStringList expected;
    for (int i = 0; i < 20; ++i) {
        // Byte C4 is Ä in Windows-1252, which the expected text spells out as a character. The
        // space behind it also ends the hex escape.
        file += "\xC4 line " + QByteArray::number(i) + "\r\n";
        expected.append(u"Ä line "_s + QString::number(i));
    }
    LineList list;
    list.setBytes(file);
    for (int step = 0; step < 400; ++step) {
        // Lengths from 100 to 149 and changing letters make mixed-up lines visible. The euro sign
        // has a Windows-1252 byte that differs from its Unicode number, so a plain copy of
        // character values would fail.
        const QString line = QString(100 + step % 50, QChar(u'a' + step % 26)) + u";\u20AC"_s + QString::number(step);
        const int n = static_cast<int>(expected.size());
        // Five steps make one round with one insertion and one removal, so the list swings between
        // 20 and 21 lines and n is never zero for the remainders. Each case does the same to the
        // plain list beside it.
        switch (step % 5) {
        case 0:
            list.insert(step % (n + 1), line);
            expected.insert(step % (n + 1), line);
            break;
        case 1:
        case 2:
            list.replace(step % n, line);
            expected[step % n] = line;
            break;
        case 3:
            list.remove(step % n);
            expected.removeAt(step % n);
            break;
        case 4:
            list.moveRange(0, n / 2, n - n / 2);
            expected = expected.mid(n / 2) + expected.first(n / 2);
            break;
        }
        QCOMPARE(list.lines(), expected);
    }
    for (int i = 0; i < list.count(); ++i)
        QCOMPARE(list.bytesAt(i), toWindows1252(expected[i]));
    // The index just past the end gives an empty view, in line with what at does.
    QCOMPARE(list.bytesAt(list.count()), QByteArrayView());
    // The given line end replaces CR LF and also follows the last line, hence the extra one behind
    // the join.
    QCOMPARE(list.text(u"\n"), expected.join(u'\n') + u'\n');
}

// Makes a main function that creates no application object.
QTEST_APPLESS_MAIN(TstMenu)
#include "tst_menu.moc"
