#pragma once
// For the tests of what the installation fetches from the assistance site: the maker's key
// pair (the public half written as `ambrelo.pub` beside the executables of the test), signatures
// made with it, and a loopback HTTPS site serving a folder with a certificate of a test
// authority.
//
//     servicetest::Signer signer(root + "/bin");        // writes bin/ambrelo.pub
//     servicetest::HttpsSite site(root + "/sito", root + "/cert");
//     site.put("/agg33/ambrelo.txt", list, signer);     // the file and its ".sig"
//     servicetest::useSite(install, site, "AMB-0042");  // the installation's service settings

#include "common/service/settings.h"
#include "common/service/signature.h"

#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"
#include "platform/vb/installation.h"

#include <sodium.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace servicetest {

class Signer
{
public:
    // The public half is written as the key of the executables in the folder `executables`
    // (made when missing), where the installation of the programs puts it.
    explicit Signer(const std::string& executables)
    {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(publicKey_, secretKey_);
        std::filesystem::create_directories(executables);
        std::ofstream out(amb::service::Verifier::keyPath(executables), std::ios::binary);
        out.write(reinterpret_cast<const char*>(publicKey_), sizeof publicKey_);
        EXPECT_TRUE(out.good()) << executables;
    }
    std::string sign(const std::string& content) const
    {
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(content.data()),
                             content.size(), secretKey_);
        return std::string(reinterpret_cast<const char*>(sig), sizeof sig);
    }
    // The signature file of a program package, as the maker makes it: the signature over the
    // manifest and the package's bytes, then the manifest.
    std::string signPackage(const amb::service::PackageManifest& manifest,
                            const std::string& content) const
    {
        return sign(amb::service::packageMessage(manifest, content)) +
               amb::service::manifestText(manifest);
    }

private:
    unsigned char publicKey_[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey_[crypto_sign_SECRETKEYBYTES];
};

class HttpsSite
{
public:
    HttpsSite(std::string folder, std::string certificates)
        : folder_(std::move(folder)), certs_(std::move(certificates))
    {
        std::filesystem::create_directories(folder_);
        if (!ambtest::makeTestCertificates(certs_))
            return;
        const std::string script = certs_ + "/site.py";
        {
            std::ofstream s(script);
            s << "import http.server, ssl, sys, functools, signal\n"
                 "signal.alarm(120)\n"
                 "h = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])\n"
                 "h.func.log_message = lambda *a: None\n"
                 "srv = http.server.ThreadingHTTPServer(('127.0.0.1', 0), h)\n"
                 "c = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
                 "c.load_cert_chain(sys.argv[2], sys.argv[3])\n"
                 "srv.socket = c.wrap_socket(srv.socket, server_side=True)\n"
                 "print('PORT %d' % srv.server_address[1], flush=True)\n"
                 "srv.serve_forever()\n";
        }
        const ambtest::ServerProcess p = ambtest::startServerProcess(
            {ambtest::systemPython, script, folder_, certs_ + "/server.pem", certs_ + "/server.key"},
            ambtest::environment());
        pid_ = p.pid;
        port_ = p.port;
    }
    ~HttpsSite() { ambtest::stopServerProcess(pid_); }
    HttpsSite(const HttpsSite&) = delete;
    HttpsSite& operator=(const HttpsSite&) = delete;

    bool started() const { return port_ > 0; }
    std::string base() const { return "https://localhost:" + std::to_string(port_); }
    std::string authority() const { return certs_ + "/ca.pem"; }
    // A file of the site; with a signer, its signature beside it.
    void put(const std::string& sitePath, const std::string& content) const
    {
        const std::string path = folder_ + sitePath;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    void put(const std::string& sitePath, const std::string& content, const Signer& signer) const
    {
        put(sitePath, content);
        put(sitePath + ".sig", signer.sign(content));
    }
    // A program package of the site, with its package signature beside it.
    void putPackage(const std::string& sitePath, const std::string& content,
                    const amb::service::PackageManifest& manifest, const Signer& signer) const
    {
        put(sitePath, content);
        put(sitePath + ".sig", signer.signPackage(manifest, content));
    }

private:
    std::string folder_;
    std::string certs_;
    int pid_ = 0;
    int port_ = 0;
};

// Writes the installation's service settings naming `site` and its authority, with the product
// code given; false when they cannot be written.
inline bool useSite(const vb::Installation& install, const HttpsSite& site,
                    const std::string& productCode = {})
{
    amb::service::ServiceSettings service;
    service.site = site.base();
    service.authorityFile = site.authority();
    service.productCode = productCode;
    vb::Err err;
    return vb::toldByCaller(err, service.write(err, install));
}

} // namespace servicetest
