// SPDX-License-Identifier: GPL-3.0-or-later
// The tree's changes and its pre-order index, one job: every change keeps the index in step or drops it.
#include "core/menu/menutree.h"

#include "core/cp1252.h"
#include "core/error.h"
#include "core/messages.h"

#include <algorithm>
#include <utility>

namespace vintrel {

namespace {

using Children = std::vector<std::unique_ptr<MenuNode>>;

// Block end of the last node and of all its ancestors: their blocks run to the end of the tree. Appending
// at the end then only touches the nodes that stop being last, not every ancestor of the new node, which
// keeps building a deeply nested outline linear.
constexpr int kBlockRunsToEnd = -2;

} // namespace

MenuTree::MenuTree() = default;

MenuTree::~MenuTree() = default;

// The tree's pool holds the bytes, and the returned view is what a node made with
// TextStorage::Borrow points into.
QByteArrayView MenuTree::keepBytes(QByteArray bytes) { return m_pool.keep(std::move(bytes)); }

void MenuTree::reserve(qsizetype nodes) {
    // Room matters only while the order is valid and grows by appending; once it is dropped,
    // ensureOrder() reserves for itself when it rebuilds.
    if (m_orderValid) {
        m_order.reserve(static_cast<std::size_t>(m_count) + static_cast<std::size_t>(nodes));
    }
}

// --- queries

int MenuTree::count() const { return m_count; }

MenuNode* MenuTree::nodeAt(int index) const {
    // The range is checked against m_count, which is right even while the order is dropped, so a
    // bad index raises without a walk over the tree.
    if (index < 0 || index >= m_count) {
        throw Error(messages::invalidIndex());
    }
    ensureOrder();
    return m_order[static_cast<std::size_t>(index)];
}

int MenuTree::absoluteIndex(const MenuNode* node) const {
    if (!node) {
        return -1;
    }
    ensureOrder();
    return node->m_index;
}

int MenuTree::blockEnd(const MenuNode* node) const {
    if (!node) {
        return -1;
    }
    ensureOrder();
    // The marker is turned into a real position only here: in a tree of 5 nodes it reads as 4.
    // Code that uses m_blockEnd directly has to allow for the marker.
    return node->m_blockEnd == kBlockRunsToEnd ? m_count - 1 : node->m_blockEnd;
}

// Strictly below: a node does not lie below itself. Only parent links are followed, so the answer
// needs no valid order.
bool MenuTree::liesBelow(const MenuNode* x, const MenuNode* y) {
    if (!x || !y) {
        return false;
    }
    for (const MenuNode* p = x->m_parent; p; p = p->m_parent) {
        if (p == y) {
            return true;
        }
    }
    return false;
}

// --- changes

MenuNode* MenuTree::addSibling(MenuNode* s, const QString& text) { return addSiblingBytes(s, toWindows1252(text)); }

// The new node goes behind the last sibling of `s`, not directly behind `s`; a null `s` stands for
// the top level.
MenuNode* MenuTree::addSiblingBytes(MenuNode* s, QByteArrayView windows1252, TextStorage storage) {
    return insertLast(s ? s->m_parent : nullptr, windows1252, storage);
}

MenuNode* MenuTree::addChild(MenuNode* p, const QString& text) { return addChildBytes(p, toWindows1252(text)); }

MenuNode* MenuTree::addChildBytes(MenuNode* p, QByteArrayView windows1252, TextStorage storage) {
    return insertLast(p, windows1252, storage);
}

void MenuTree::moveBefore(MenuNode* n, MenuNode* d) {
    // A node can't go next to one in its own block, since it would become its own ancestor; such a
    // request changes nothing.
    if (!n || !d || n == d || liesBelow(d, n)) {
        return;
    }
    relocate(n, d->m_parent, d->m_row);
}

void MenuTree::moveAfter(MenuNode* n, MenuNode* d) {
    if (!n || !d || n == d || liesBelow(d, n)) {
        return;
    }
    relocate(n, d->m_parent, d->m_row + 1);
}

void MenuTree::moveToEnd(MenuNode* n) {
    if (!n) {
        return;
    }
    relocate(n, nullptr, topLevelCount());
}

// The block returned by take() is dropped here, so the nodes are destroyed only after the
// observers have heard of the removal.
void MenuTree::remove(MenuNode* n) { take(n); }

TakenBlock MenuTree::take(MenuNode* n) {
    if (!n) {
        return {};
    }
    MenuNode* parent = n->m_parent;
    Children& siblings = siblingsOf(parent);
    const int row = n->m_row;

    // Counted before anything is changed: with a valid order the size comes from the index and the
    // old m_count.
    const int removed = blockSize(n);

    const bool tell = tellsEachChange();
    if (tell) {
        m_heard.before(&MenuTreeObserver::nodeAboutToBeRemoved, parent, row);
    }
    std::unique_ptr<MenuNode> holder = std::move(siblings[static_cast<std::size_t>(row)]);
    siblings.erase(siblings.begin() + row);
    renumber(siblings, row);

    // Only a block at the end can go without shifting the positions of other nodes; for one
    // further up the order is dropped.
    if (m_orderValid && n->m_blockEnd == kBlockRunsToEnd) {
        // Deleting the tail of the tree: cut the order and mark the new last node's line of ancestors.
        m_order.resize(static_cast<std::size_t>(n->m_index));
        // The climb stops at the first marked node, because its ancestors are marked too. With A
        // (0) holding B (1), and C (2) at the top level, removing C marks B and then A.
        for (MenuNode* x = m_order.empty() ? nullptr : m_order.back(); x && x->m_blockEnd != kBlockRunsToEnd;
             x = x->m_parent) {
            x->m_blockEnd = kBlockRunsToEnd;
        }
    } else {
        invalidateOrder();
    }
    m_count -= removed;
    holder->m_parent = nullptr;
    TakenBlock taken;
    // Nodes made in a bulk change have their space in the pool, so the block takes a share of it
    // along and put() hands that share back.
    taken.m_space = m_pool.share();
    taken.m_nodes = std::move(holder);

    if (tell) {
        m_heard.after(&MenuTreeObserver::nodeRemoved);
    }
    return taken;
}

// `block` must hold a node, and `row` must lie between 0 and the number of children `parent` has
// now.
MenuNode* MenuTree::put(MenuNode* parent, int row, TakenBlock block) {
    Children& siblings = siblingsOf(parent);
    const bool tell = tellsEachChange();
    if (tell) {
        m_heard.before(&MenuTreeObserver::nodeAboutToBeInserted, parent, row);
    }
    m_pool.keepAlive(std::move(block.m_space));
    MenuNode* node = block.m_nodes.get();
    node->m_parent = parent;
    siblings.insert(siblings.begin() + row, std::move(block.m_nodes));
    renumber(siblings, row);
    // This has to come before blockSize(): the positions inside the block date from before it was
    // taken, so its size must be counted by walking the nodes, not read from the index.
    invalidateOrder();
    m_count += blockSize(node);
    if (tell) {
        m_heard.after(&MenuTreeObserver::nodeInserted, node);
    }
    return node;
}

// Here `row` counts without `n`. Moving a node from row 1 to row 3 under the same parent passes 4
// on, and relocate() takes the 1 off again.
void MenuTree::moveTo(MenuNode* n, MenuNode* parent, int row) {
    if (!n || n == parent || liesBelow(parent, n)) {
        return;
    }
    // relocate() counts the row before n is taken out.
    relocate(n, parent, n->m_parent == parent && n->m_row < row ? row + 1 : row);
}

void MenuTree::swapContents(Contents& contents) {
    const bool tell = tellsEachChange();
    if (tell) {
        m_heard.before(&MenuTreeObserver::treeAboutToBeReset);
    }
    std::swap(m_roots, contents.roots);
    std::swap(m_count, contents.count);
    // The pool goes with the roots, since nodes may have their space in it and texts may point
    // into bytes it keeps.
    std::swap(m_pool, contents.pool);
    m_order.clear();
    // An empty order is right for an empty tree, so later appends can extend it; otherwise it is
    // rebuilt at the next query, as the old one pointed to the nodes just swapped out.
    m_orderValid = m_count == 0;
    if (tell) {
        m_heard.after(&MenuTreeObserver::treeReset);
    }
}

void MenuTree::clear() {
    const bool tell = tellsEachChange();
    if (tell) {
        m_heard.before(&MenuTreeObserver::treeAboutToBeReset);
    }
    Children roots = std::move(m_roots);
    m_roots.clear();
    m_count = 0;
    m_order.clear();
    m_orderValid = true;
    // The nodes must be destroyed before the pool is released, since pooled ones lie in its space.
    // By now the tree itself is already empty and consistent.
    roots.clear();
    m_pool.release();
    if (tell) {
        m_heard.after(&MenuTreeObserver::treeReset);
    }
}

// A text equal to the present one is not announced. The order stays valid, since it depends on
// structure alone.
void MenuTree::setText(MenuNode* node, const QString& text) {
    if (!node || node->text() == text) {
        return;
    }
    node->setText(toWindows1252(text));
    if (tellsEachChange()) {
        m_heard.after(&MenuTreeObserver::nodeTextChanged, node);
    }
}

void MenuTree::beginBulk() {
    // Bulk changes nest, and only the outermost one is announced, as a reset. While the depth is
    // above 0, insertLast() makes its nodes in the pool.
    if (m_bulkDepth++ > 0) {
        return;
    }
    m_heard.before(&MenuTreeObserver::treeAboutToBeReset);
}

void MenuTree::endBulk() {
    // A call without a matching beginBulk() is ignored, so the depth can't fall below 0.
    if (m_bulkDepth == 0 || --m_bulkDepth > 0) {
        return;
    }
    m_heard.after(&MenuTreeObserver::treeReset);
}

// --- structure queries

bool MenuTree::isSubItem(int i) const {
    // The first node in pre-order is a top-level one, so 0 needs no lookup, and this also answers
    // for an empty tree. An index past the end raises in nodeAt().
    if (i <= 0) {
        return false;
    }
    return nodeAt(i)->m_parent != nullptr;
}

// A top-level item gives its own index back, not -1, so callers must compare the result with `i`
// to tell that there is no parent.
int MenuTree::parentIndex(int i) const {
    if (!isSubItem(i)) {
        return i;
    }
    return absoluteIndex(nodeAt(i)->m_parent);
}

bool MenuTree::isLastBlock(int i) const {
    // nodeAt() has made the order valid, which is what allows m_blockEnd to be read directly
    // below. A last node without children gives false.
    const MenuNode* node = nodeAt(i);
    return node->hasChildren() && node->m_blockEnd == kBlockRunsToEnd;
}

// --- internals

std::vector<std::unique_ptr<MenuNode>>& MenuTree::siblingsOf(MenuNode* parent) {
    if (!parent) {
        return m_roots;
    }
    if (!parent->m_children) {
        // The list is made even if the caller adds nothing to it, so a node may have an empty
        // list; hasChildren() allows for that.
        parent->m_children = std::make_unique<Children>();
    }
    return *parent->m_children;
}

void MenuTree::ensureOrder() const {
    if (m_orderValid) {
        return;
    }
    m_order.clear();
    m_order.reserve(static_cast<std::size_t>(m_count));

    // Pre-order by stepping to the first child, else to the next sibling of the nearest node that has one.
    // Rows and parents are all it needs, so a chain a million levels deep costs no stack and no extra memory.
    // A node's block ends at the last index given out when the walk climbs out of it.
    MenuNode* node = m_roots.empty() ? nullptr : m_roots.front().get();
    while (node) {
        node->m_index = static_cast<int>(m_order.size());
        m_order.push_back(node);
        if (node->hasChildren()) {
            node = node->m_children->front().get();
            continue;
        }
        const int last = node->m_index;
        // With A holding B and C, and D after A: B gets 1 and its end 1, C gets 2, then the climb
        // gives C and A the end 2 and goes on to D with 3. Climbing past the last top-level node
        // leaves null, which ends the outer loop too.
        while (node) {
            node->m_blockEnd = last;
            const Children& siblings = node->m_parent ? *node->m_parent->m_children : m_roots;
            const auto next = static_cast<std::size_t>(node->m_row) + 1;
            if (next < siblings.size()) {
                node = siblings[next].get();
                break;
            }
            node = node->m_parent;
        }
    }
    if (!m_order.empty()) {
        // The walk gave these nodes a plain number; the marker replaces it so that insertLast()
        // can append without updating the ancestors of the new node.
        for (MenuNode* x = m_order.back(); x; x = x->m_parent) {
            x->m_blockEnd = kBlockRunsToEnd;
        }
    }
    m_orderValid = true;
}

// m_order keeps its old pointers, some perhaps to destroyed nodes, so neither it nor m_index and
// m_blockEnd may be read before ensureOrder() has run.
void MenuTree::invalidateOrder() { m_orderValid = false; }

MenuNode* MenuTree::insertLast(MenuNode* parent, QByteArrayView text, TextStorage storage) {
    Children& siblings = siblingsOf(parent);
    const int row = static_cast<int>(siblings.size());
    const bool tell = tellsEachChange();
    if (tell) {
        m_heard.before(&MenuTreeObserver::nodeAboutToBeInserted, parent, row);
    }
    std::unique_ptr<MenuNode> node = MenuNode::make(text, storage, m_bulkDepth > 0 ? &m_pool : nullptr);
    MenuNode* added = node.get();
    added->m_parent = parent;
    added->m_row = row;
    // A last child of a parent whose block reaches the end is also last in pre-order, so the order
    // can grow by one entry instead of being dropped.
    const bool becomesLast = m_orderValid && (!parent || parent->m_blockEnd == kBlockRunsToEnd);
    siblings.push_back(std::move(node));

    if (becomesLast) {
        // The old last node and its ancestors up to the new node's parent no longer reach the end.
        if (!m_order.empty()) {
            // `parent` is null or on the old last node's line of ancestors, so the climb meets it.
            // Adding C at the top level after A (0) with child B (1) gives B and A the end 1.
            for (MenuNode* x = m_order.back(); x != parent; x = x->m_parent) {
                x->m_blockEnd = m_count - 1;
            }
        }
        // m_count is raised only further down, so here it is still the new node's position.
        added->m_index = m_count;
        added->m_blockEnd = kBlockRunsToEnd;
        m_order.push_back(added);
    } else {
        invalidateOrder();
    }
    ++m_count;

    if (tell) {
        m_heard.after(&MenuTreeObserver::nodeInserted, added);
    }
    return added;
}

// `destinationRow` counts with `n` still in its old place, and `newParent` must not be `n` or lie
// below it; the callers see to that.
void MenuTree::relocate(MenuNode* n, MenuNode* newParent, int destinationRow) {
    MenuNode* oldParent = n->m_parent;
    const int sourceRow = n->m_row;
    // Putting a node back where it is would be refused by a view model, so it is no move at all.
    const bool inPlace = oldParent == newParent && (destinationRow == sourceRow || destinationRow == sourceRow + 1);
    if (!inPlace) {
        const bool tell = tellsEachChange();
        if (tell) {
            m_heard.before(&MenuTreeObserver::nodeAboutToBeMoved, n, newParent, destinationRow);
        }
        Children& source = siblingsOf(oldParent);
        std::unique_ptr<MenuNode> holder = std::move(source[static_cast<std::size_t>(sourceRow)]);
        source.erase(source.begin() + sourceRow);
        renumber(source, sourceRow);

        // Taking the node out moved its later siblings up by one: from row 1 to destination 4 it
        // lands at row 3.
        const int targetRow =
            oldParent == newParent && sourceRow < destinationRow ? destinationRow - 1 : destinationRow;
        Children& target = siblingsOf(newParent);
        target.insert(target.begin() + targetRow, std::move(holder));
        n->m_parent = newParent;
        renumber(target, targetRow);
        invalidateOrder();
        if (tell) {
            m_heard.after(&MenuTreeObserver::nodeMoved, n);
        }
    }
}

int MenuTree::blockSize(const MenuNode* node) const {
    // With a valid order the size is plain arithmetic: index 3 and block end 5 make 3 nodes.
    // Otherwise the block alone is walked, with a list instead of recursion so that deep nesting
    // can't exhaust the stack.
    if (m_orderValid) {
        return blockEnd(node) - node->m_index + 1;
    }
    int size = 0;
    std::vector<const MenuNode*> pending{node};
    while (!pending.empty()) {
        const MenuNode* x = pending.back();
        pending.pop_back();
        ++size;
        for (int row = 0; row < x->childCount(); ++row) {
            pending.push_back(x->child(row));
        }
    }
    return size;
}

// Rows before `from` are still right after an insertion or removal there, so only the siblings
// from that row on are touched.
void MenuTree::renumber(std::vector<std::unique_ptr<MenuNode>>& siblings, int from) {
    for (std::size_t i = static_cast<std::size_t>(from); i < siblings.size(); ++i) {
        siblings[i]->m_row = static_cast<int>(i);
    }
}

} // namespace vintrel
