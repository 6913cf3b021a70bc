// tavrin-quote CODE: one quote through the monitor's own fetch path, printed as UTF-8.
#include "platform/curl_http_client.h"
#include "quotes/quote_fetch.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

const char usage[] = "usage: tavrin-quote CODE\n"
                     "Fetches one quote for a stock code (600519, 000001, ...) through Tavrin's own\n"
                     "fetch path and prints code, name, price, change and volume, one per line.\n"
                     "The service is TAVRIN_QUOTE_URL (default http://qt.gtimg.cn).\n"
                     "Exit status: 0 fetched, 1 no request for this code, 2 no readable reply,\n"
                     "3 the reply is for another code, 4 a reply of too many fields, 64 usage.\n";

// Maps each fetch status to the exit code listed in the usage text, so scripts can tell the
// failure kinds apart.
int exitStatus(tavrin::FetchStatus status) {
    switch (status) {
    case tavrin::FetchStatus::Fetched:
        return 0;
    case tavrin::FetchStatus::NoRequest:
        return 1;
    case tavrin::FetchStatus::Unreadable:
        return 2;
    case tavrin::FetchStatus::OtherCode:
        return 3;
    case tavrin::FetchStatus::TooManyFields:
        return 4;
    }
    // Reached only for a value outside the listed enumerators; it is reported as an unreadable
    // reply.
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    // Help is honoured only as the sole argument; it goes to stdout and succeeds.
    if (arguments.size() == 2 && (arguments.at(1) == u"--help" || arguments.at(1) == u"-h")) {
        out << usage;
        return 0;
    }
    // Any other argument count, none or several, is a usage error on stderr with status 64.
    if (arguments.size() != 2) {
        err << usage;
        return 64;
    }
    tavrin::CurlHttpClient http;
    const tavrin::QuoteFetcher fetcher(http, tavrin::quoteServiceUrl());
    const tavrin::QuoteResult result = fetcher.fetch(arguments.at(1));

    // A reply for another code still carries a record, which is printed before exiting with 3;
    // every other failure prints only the error text.
    if (result.status == tavrin::FetchStatus::Fetched || result.status == tavrin::FetchStatus::OtherCode) {
        const tavrin::QuoteRecord& r = result.record;
        out << "code=" << r.code << "\nname=" << r.name << "\nprice=" << r.price << "\nchange=" << r.change
            << "\nvolume=" << r.volume << "\n";
    } else {
        out << result.error << "\n";
    }
    return exitStatus(result.status);
}
