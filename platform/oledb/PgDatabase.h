// The provider's connection to a worklist on a PostgreSQL server. Commands arrive in the Jet
// dialect the module writes and are put into the server's: quoted names fold to lower case, as
// the file's names match without regard to case, and names longer than the server keeps are
// mapped to a shortened name with a hash of the whole. A lost connection is opened again and the
// statement sent once more, unless a transaction was open: then the edit fails whole. The session
// locks the lost connection held are taken again first; one that another session took meanwhile
// fails the statement, so that its loss is never silent.
#pragma once

#include "Database.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace provider {

class PgDatabase : public Database {
public:
    // connection is a libpq connection string or URI ("postgresql:///worklist?host=/run/db");
    // a user other than Admin, or a password, is sent in place of the connection's own.
    static HRESULT Open(const std::wstring& connection, const std::wstring& user, const std::wstring& password,
                        std::shared_ptr<Database>* database);
    ~PgDatabase() override;
    PgDatabase(const PgDatabase&) = delete;
    PgDatabase& operator=(const PgDatabase&) = delete;

    HRESULT Prepare(const std::string& sql, const IID& iid, const std::wstring& subject,
                    std::unique_ptr<Statement>* statement) override;
    // An update that a run of others like it may join: they go to the server as one statement.
    HRESULT PrepareRowUpdate(const std::string& table, const std::vector<std::string>& columns, const IID& iid,
                             const std::wstring& subject, std::unique_ptr<Statement>* statement) override;
    HRESULT Fail(int code, const IID& iid, const std::wstring& subject) override;

    bool TableExists(std::wstring_view table) override;
    bool ColumnExists(const std::string& table, const std::string& column) override;
    std::optional<ULONG> TextWidth(const std::string& table, const std::string& column) override;
    std::int64_t LastInsertedRow() override { return m_lastInsertedRow; }
    std::int64_t ChangedRows() override { return m_changedRows; }
    // Within a transaction for writing, from a batch of the table's row handles asked for at once.
    HRESULT RowIdAhead(const std::string& table, std::optional<std::int64_t>* id) override;
    std::string RowIdDeclaration() const override;
    bool KeepsSessionLocks() const override { return true; }
    HRESULT TryLock(LONG key, const std::wstring& holder, bool* taken) override;
    HRESULT Unlock(LONG key) override;
    HRESULT LockHolder(LONG key, std::wstring* holder) override;
    HRESULT HoldsLock(LONG key) override;
    HRESULT Heartbeat(LONG key, bool alive) override;
    HRESULT LastHeartbeat(LONG key, std::wstring* holder, LONG* secondsAgo) override;
    // Every key that a session holds now, with its holder: who runs what, in one question.
    HRESULT LockHolders(std::map<LONG, std::wstring>* holders);
    const std::wstring& Path() const override { return m_connection; }
    HRESULT WaitForLocks(bool wait) override;

    // Sends sql with its values; Statement::Done with the answer in *result, or an error code
    // whose failure Fail then reports.
    int Run(const std::string& sql, const std::vector<const char*>& values, pg_result** result);
    // Within a transaction for writing, sends a write with its values and goes on without waiting
    // for the answer, which comes with those of the other writes sent ahead when a statement next
    // needs an answer; a write that changes no row counts as one that changed its one row until
    // then. An update of a row by its handle with a gathered form (the last value the handle) waits
    // for the next write of another row like it, so that a run of them goes as one statement. Runs
    // the write otherwise.
    int SendAhead(const std::string& sql, const std::vector<const char*>& values, const std::string& gathered);
    // The name of the table with the server's object id table.
    std::string TableName(unsigned int table);
    // A name as the server keeps it: ASCII letters in lower case, at most 63 bytes.
    static std::string ServerName(std::string_view name);
    // The connection as a user may see it: its password, in a URI or as a keyword, replaced by
    // "***" ("postgresql://serion:***@labserver/worklist"), for every message, trace and logbook line.
    static std::wstring MaskedConnection(std::wstring_view connection);

protected:
    HRESULT Begin(bool forWriting) override;
    bool TransactionOpen() const override;
    bool TransactionAlive() const override;

private:
    PgDatabase(pg_conn* connection, std::wstring text) : m_pg(connection), m_connection(std::move(text)) {}
    struct Column {
        // The declared width of a text column; none for other columns.
        std::optional<ULONG> width;
        // The column's type as the server writes it ("character varying").
        std::string type;
    };
    // A table's columns by their names, read once.
    const std::map<std::string, Column>& Columns(const std::string& table);
    // The table a failure says is missing, as the command wrote its name.
    std::wstring MissingTable() const;
    // Runs a question about key's lock; the first value of its answer, if any, in *value.
    HRESULT AskAboutLock(const char* sql, LONG key, const std::string& extra, std::optional<std::string>* value);
    // Remembers a failed answer (or a failure to reach the server) for Fail.
    int Remember(pg_result* result);
    // Whether the connection sends on without waiting for answers, as it does from here on.
    bool Pipelined();
    // Counts a write sent ahead to change rows rows; false, with the failure remembered, when it
    // was not sent.
    bool SentAhead(bool sent, std::int64_t rows);
    // Sends the prepared statement name ahead with its values, to change one row.
    bool SendPreparedAhead(const std::string& name, const std::vector<const char*>& values);
    // Sends the gathered updates ahead, a run of one as its own update.
    bool SendGathered();
    // Waits for the answers to the writes sent ahead; false, with the first failure remembered,
    // when one of them failed or changed fewer rows than it was sent for.
    bool AnswerWritesSentAhead();
    // Opens the lost connection again and takes its session locks again; false, with the failure
    // remembered, when the server cannot be reached or another session holds one of the locks now.
    bool Reconnect();

    pg_conn* m_pg;
    std::wstring m_connection;
    std::int64_t m_lastInsertedRow = 0;
    std::int64_t m_changedRows = 0;
    std::string m_failedState;
    std::wstring m_failedMessage;
    std::map<unsigned int, std::string> m_tableNames;
    // The names the commands wrote, by the server's names for them.
    std::map<std::string, std::string> m_writtenNames;
    std::map<std::string, std::map<std::string, Column>> m_columns;
    // The statements the server keeps prepared for this connection, by their text: their names.
    std::map<std::string, std::string> m_prepared;
    // How many rows each write sent ahead and not yet answered is to change, in the order sent; and
    // whether one of those answered in the open transaction failed.
    std::vector<std::int64_t> m_sentAhead;
    bool m_sentAheadFailed = false;
    // Updates of rows by their handles, all by the same statement, not yet sent: the first row's
    // values (for a run of one), each parameter's values as the elements of an array, the rows'
    // handles and how many updates there are, each to change its row.
    struct Gathered {
        std::string single;
        std::string sql;
        std::vector<std::optional<std::string>> first;
        std::vector<std::string> elements;
        std::set<std::string> rows;
        std::int64_t writes = 0;
    };
    Gathered m_gathered;
    // Row handles taken for each table in the open transaction and not yet given, the next last;
    // and how many were last asked for at once.
    struct RowIds {
        std::vector<std::int64_t> descending;
        std::int64_t asked = 0;
    };
    std::map<std::string, RowIds> m_rowIdsAhead;
    // The session locks this connection holds, with the holder's name each was taken for.
    std::map<LONG, std::string> m_sessionLocks;
};

} // namespace provider
