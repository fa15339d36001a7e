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
    // then. Runs it otherwise.
    int SendAhead(const std::string& sql, const std::vector<const char*>& values);
    // The columns that the command sql selects, in *description, without reading its rows.
    int Describe(const std::string& sql, pg_result** description);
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
    // The declared text widths of a table's columns, read once; none for other columns.
    const std::map<std::string, std::optional<ULONG>>& Columns(const std::string& table);
    // The table a failure says is missing, as the command wrote its name.
    std::wstring MissingTable() const;
    // Runs a question about key's lock; the first value of its answer, if any, in *value.
    HRESULT AskAboutLock(const char* sql, LONG key, const std::string& extra, std::optional<std::string>* value);
    // Remembers a failed answer (or a failure to reach the server) for Fail.
    int Remember(pg_result* result);
    // Waits for the answers to the writes sent ahead; false, with the first failure remembered,
    // when one of them failed or changed no row.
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
    std::map<std::string, std::map<std::string, std::optional<ULONG>>> m_columns;
    // The statements the server keeps prepared for this connection, by their text: their names.
    std::map<std::string, std::string> m_prepared;
    // The writes sent ahead whose answers have not been read, and whether one of those read in the
    // open transaction failed.
    int m_sentAhead = 0;
    bool m_sentAheadFailed = false;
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
