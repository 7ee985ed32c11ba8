#pragma once
// Fetching one file from a web site: HTTPS only, the server's certificate verified against the
// system's authorities (or, for a test server, the authority file given), redirects kept on
// HTTPS, the whole answer of an HTTP 200 or nothing, within a time limit.
//
//     net::FetchOptions o;                 // 60 s; o.authorityFile for a test server only
//     net::Fetched f = net::fetch("https://www.example.it/agg33/ambrelo.txt", o);
//     if (!f.ok) say(f.cause);             // Italian, fit to follow "non scaricato: "
//     ... f.body ...
//
// Nothing is written to disk here: the callers check what arrived before putting it in place.

#include <cstddef>
#include <string>

namespace net {

struct FetchOptions
{
    int seconds = 60;          // for the whole transfer, the connection included
    // PEM file of the authority to trust in place of the system's, read as authority.h says:
    // one that cannot be read (a link, a pipe, too large) fails the fetch, naming it.
    std::string authorityFile;
    std::size_t maxBytes = 64 * 1024 * 1024; // an answer past this is refused
};

struct Fetched
{
    bool ok = false;
    std::string body;
    std::string cause; // when not ok
};

// True for an address of the https scheme with a host after it.
bool isHttpsAddress(const std::string& address);

Fetched fetch(const std::string& address, const FetchOptions& options = {});

} // namespace net
