// A headless game with the download services in its scene, a self-signed
// certificate trusted through "extra_ca_file", and a content root of its
// own; the real beatway-cdn is started on 127.0.0.1 when a test asks for it.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "CdnProcess.h"
#include "TestCert.h"
#include "net/DownScript.h"
#include "net/HttpUtil.h"
#include "net/NetComponents.h"
#include "platform/core/GameObject.h"
#include "support/TestGame.h"

namespace bw::test {

inline const std::string kSigningKey = "zmxncbva";
inline const std::string kExpiryStamp = "209912312359";

class NetTestWorld {
public:
    NetTestWorld() {
        registerNetComponents();
        root = certDir.path() + "/cdn";
        std::filesystem::create_directories(root + "/velkamore/car");
        cert = makeTestCert(certDir.path());
        game = std::make_unique<TestGame>();
        Settings& s = game->engine().settings();
        s.set("extra_ca_file", cert.certFile);
        s.set("cdn_signing_key", kSigningKey);
        s.set("cdn_expiry_stamp", kExpiryStamp);
        services = GameObject::create("NetServices");
        down = services->addComponent<DownScript>();
        http = services->addComponent<HttpUtil>();
        game->frames(1);  // the downloader prepares its folder on its first frame
    }

    // Writes a file the content server hands out.
    void writeContent(const std::string& name, const std::string& bytes) const {
        std::ofstream(root + "/velkamore/car/" + name, std::ios::binary) << bytes;
    }
    // Starts beatway-cdn over `contentRoot` (default: this world's root) and points both hosts at it.
    bool startCdn(const std::string& contentRoot = "", const std::string& key = kSigningKey) {
        if (!cdn.start(cdnOptions(contentRoot.empty() ? root : contentRoot, cert, key))) return false;
        pointAt(cdn.hostPort());
        return true;
    }
    void pointAt(const std::string& hostPort) {
        game->engine().settings().set("audio_host", hostPort);
        game->engine().settings().set("file_host", hostPort);
    }
    std::string downloadFolder() const { return game->dataDir() + "/download/"; }
    bool exists(const std::string& name) const { return std::filesystem::exists(downloadFolder() + name); }
    std::string read(const std::string& name) const {
        std::ifstream in(downloadFolder() + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Steps frames (with a short real pause each, the network runs in real time) until
    // pred() holds or `seconds` of real time pass; answers whether it held.
    template <class P>
    bool pump(P pred, double seconds = 10.0) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            game->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    TempDir certDir;
    std::string root;
    TestCert cert;
    std::unique_ptr<TestGame> game;
    GameObject* services = nullptr;
    DownScript* down = nullptr;
    HttpUtil* http = nullptr;
    CdnProcess cdn;
};

}  // namespace bw::test
