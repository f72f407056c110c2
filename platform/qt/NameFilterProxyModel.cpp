/*
 * Turns one filter's patterns into a single anchored, case-insensitive regular expression with one
 * alternative per pattern; filterAcceptsRow then tests each file system row's name against it
 * while letting folders through. Until setPatterns builds an expression, the pattern is empty and
 * every row passes.
 */
#include "NameFilterProxyModel.h"

#include <QFileSystemModel>

namespace Platform {

namespace {

// One pattern as a regular expression: "*" any run of characters, "?" any
// one character, every other character itself.
QString patternExpression(const QString &pattern)
{
    QString expression;
    QString literal;
    for (const QChar c : pattern) {
        if (c != u'*' && c != u'?') {
            literal += c;
            continue;
        }
        expression += QRegularExpression::escape(literal);
        literal.clear();
        // Literal runs are escaped as a whole between wildcards: "a?.t*" becomes "a", then ".",
        // then the escaped ".t", then ".*".
        expression += c == u'*' ? QLatin1String(".*") : QLatin1String(".");
    }
    return expression + QRegularExpression::escape(literal);
}

} // namespace

NameFilterProxyModel::NameFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void NameFilterProxyModel::setPatterns(const QStringList &patterns)
{
    QStringList alternatives;
    for (const QString &pattern : patterns) {
        // A catch-all anywhere in the list discards every alternative, leaving the expression
        // empty so all files show; this is how "*.*" also covers names without a dot.
        if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) {
            alternatives.clear();
            break;
        }
        alternatives << patternExpression(pattern);
    }
    m_names = alternatives.isEmpty()
        ? QRegularExpression()
        : QRegularExpression(QRegularExpression::anchoredPattern(alternatives.join(u'|')),
            QRegularExpression::CaseInsensitiveOption
                | QRegularExpression::DotMatchesEverythingOption);
    // Makes the view run filterAcceptsRow again over rows already listed.
    invalidateFilter();
}

void NameFilterProxyModel::sort(int column, Qt::SortOrder order)
{
    // Sorting is handed to the source model so rows keep its order; with no source model it does
    // nothing.
    if (sourceModel())
        sourceModel()->sort(column, order);
}

bool NameFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_names.pattern().isEmpty())
        return true;
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    // Over any model other than a QFileSystemModel nothing is filtered out.
    if (!files)
        return true;
    const QModelIndex index = files->index(sourceRow, 0, sourceParent);
    return files->isDir(index) || m_names.match(files->fileName(index)).hasMatch();
}

} // namespace Platform
